#include "converter/win32/engine_location_win32.h"

#include <windows.h>

namespace {

constexpr wchar_t kEngineName[] = L"ffmpeg.exe";
// Installed beside the x86 engine with the x86 programs, for 64-bit Windows.
constexpr wchar_t kX64EngineName[] = L"ffmpeg-x64.exe";

#ifndef _WIN64
// Windows for x64 processors, where a 32-bit program runs beside 64-bit ones.
bool RunsOnX64Windows() {
  using IsWow64Process2Function = BOOL(WINAPI*)(HANDLE, USHORT*, USHORT*);
  // From Windows 10 1709 on; it tells x64 from ARM64, whose emulation of x86-64 gains nothing.
  const auto isWow64Process2 = reinterpret_cast<IsWow64Process2Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process2")));
  if (isWow64Process2 != nullptr) {
    USHORT process = 0, native = 0;
    return isWow64Process2(GetCurrentProcess(), &process, &native) && native == IMAGE_FILE_MACHINE_AMD64;
  }
  // Before it, 32-bit programs ran under 64-bit Windows on x64 processors only.
  BOOL wow64 = FALSE;
  return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}
#endif

std::wstring FolderOfThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&FolderOfThisModule), &module);
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

}  // namespace

EnginesBeside EnginesBesideThisModule() {
  const std::wstring folder = FolderOfThisModule();
#ifndef _WIN64
  // The x86-64 engine runs the same job a third faster than the x86 one; the x86 one stays for
  // 32-bit Windows, for a folder that holds it alone, and for an x86-64 one that cannot start.
  if (RunsOnX64Windows()) {
    std::wstring x64 = folder + kX64EngineName;
    if (GetFileAttributesW(x64.c_str()) != INVALID_FILE_ATTRIBUTES) return {x64, folder + kEngineName};
  }
#endif
  return {folder + kEngineName, {}};
}

std::wstring EngineName(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }
