#include "host_command.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>

namespace e2e {

std::string HostText(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow.data(), size, nullptr, nullptr);
  narrow.resize(static_cast<std::size_t>(size - 1));
  return narrow;
}

namespace {

std::string ReadAll(const std::wstring& path) {
  std::string text;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return text;
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof(chunk), &got, nullptr) && got > 0) text.append(chunk, got);
  CloseHandle(file);
  return text;
}

bool WriteAll(const std::wstring& path, const std::string& text) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  return written == text.size();
}

}  // namespace

std::string HostPath(const std::wstring& windowsPath) {
  if (windowsPath.size() < 3 || (windowsPath[0] != L'Z' && windowsPath[0] != L'z') || windowsPath[1] != L':' ||
      windowsPath[2] != L'\\')
    return {};
  std::string path = HostText(windowsPath.substr(2));
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::optional<HostRun> RunOnHost(const std::wstring& folder, const std::string& command) {
  const std::string hostFolder = HostPath(folder);
  if (hostFolder.empty()) return std::nullopt;
  static std::atomic<int> made{0};
  const std::wstring name = L"host-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++made);
  const std::string base = HostText(name);
  const std::wstring script = folder + L"\\" + name + L".sh", status = folder + L"\\" + name + L".status",
                     output = folder + L"\\" + name + L".out";
  const std::string body = "cd " + ShellQuote(hostFolder) + " || exit 1\n( " + command + " ) >" + base +
                           ".out 2>/dev/null </dev/null\necho $? >" + base + ".part && mv " + base + ".part " + base +
                           ".status\n";
  if (!WriteAll(script, body)) return std::nullopt;
  // The shell gets the script's Linux path; Wine hands a Linux program its arguments as they are.
  std::wstring hostScript = script.substr(2);
  for (wchar_t& c : hostScript)
    if (c == L'\\') c = L'/';
  if (hostScript.find(L'"') != std::wstring::npos) return std::nullopt;
  std::wstring line = L"\"Z:\\bin\\sh\" \"" + hostScript + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &process))
    return std::nullopt;
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);

  const ULONGLONG deadline = GetTickCount64() + 120000;
  while (GetFileAttributesW(status.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (GetTickCount64() > deadline) return std::nullopt;
    Sleep(10);
  }
  HostRun run{std::atoi(ReadAll(status).c_str()), ReadAll(output)};
  for (const auto& path : {script, status, output}) DeleteFileW(path.c_str());
  return run;
}

}  // namespace e2e
