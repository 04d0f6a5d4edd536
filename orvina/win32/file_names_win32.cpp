/*
 * Looks up, renames and deletes files through Win32 calls, reporting failure as nullopt or false
 * without the cause.
 */
#include "file_names_win32.h"

#include <windows.h>

std::optional<std::wstring> Win32FileNames::ShortPath(const std::wstring& path) {
  const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring shortPath(size, L'\0');
  const DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), size);
  // The measuring call counts the NUL and the filling call does not, so a good length is below
  // size.
  if (length == 0 || length >= size) return std::nullopt;
  shortPath.resize(length);
  return shortPath;
}

bool Win32FileNames::Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32FileNames::Replace(const std::wstring& from, const std::wstring& to) {
  // No copy flag is given, so a file is not moved to another volume.
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

bool Win32FileNames::Remove(const std::wstring& path) { return DeleteFileW(path.c_str()) != FALSE; }

std::uint32_t Win32FileNames::ProcessId() { return GetCurrentProcessId(); }
