#include "profile_win32.h"

#include <windows.h>

#include <vector>

bool Win32Profile::Opens(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

int32_t Win32Profile::ReadInt(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                              int32_t fallback) {
  return static_cast<int32_t>(GetPrivateProfileIntW(section, key, fallback, path.c_str()));
}

std::wstring Win32Profile::ReadString(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                                      const wchar_t* fallback, std::size_t capacity) {
  std::vector<wchar_t> buffer(capacity, L'\0');
  const DWORD length = GetPrivateProfileStringW(section, key, fallback, buffer.data(),
                                                static_cast<DWORD>(capacity), path.c_str());
  return std::wstring(buffer.data(), length);
}
