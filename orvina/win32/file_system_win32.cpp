/*
 * Lists folders, classifies paths and answers how the system identifies, compares and orders
 * names. Failures come back as plain results: no files, false, an empty path or nullopt. A missing
 * or unreadable path is therefore neither a folder nor a file.
 */
#include "file_system_win32.h"

#include <windows.h>
#include <shlwapi.h>

namespace {

DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

// The system answers 1, 2 or 3 for less, equal or greater; taking away 2 gives -1, 0 or 1.
int Sign(int result) { return result - CSTR_EQUAL; }

}  // namespace

std::vector<FolderFile> Win32FileSystem::FilesIn(const std::wstring& folder) {
  std::vector<FolderFile> files;
  // "C:" names the drive's current folder, and "C:*" lists it; "C:\*" would list the root.
  const bool bareDrive = folder.size() == 2 && folder[1] == L':';
  // An empty folder gives "*", which lists the current folder; "C:\a" and "C:\a\" both give
  // "C:\a\*".
  const std::wstring pattern = folder + (folder.empty() || folder.back() == L'\\' || bareDrive ? L"*" : L"\\*");
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    // Subfolders, "." and ".." carry the directory attribute and drop out here; hidden and system
    // files stay in, marked by the flag.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      files.push_back({found.cFileName, (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return files;
}

bool Win32FileSystem::IsFolder(const std::wstring& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::IsFile(const std::wstring& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring Win32FileSystem::FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  // A relative path can grow between the two calls when the current folder changes; it then no
  // longer fits and counts as a failure.
  if (length == 0 || length >= size) return {};
  full.resize(length);
  return full;
}

std::optional<FileIdentity> Win32FileSystem::Identity(const std::wstring& path) {
  // Reading attributes only opens a file that another program holds open; the backup flag opens a folder.
  HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  const bool read = GetFileInformationByHandle(file, &info) != FALSE;
  // Closed before the result is looked at, so that a failed read does not leak the handle.
  CloseHandle(file);
  if (!read) return std::nullopt;
  // The index identifies a file only within its volume, so the serial number goes with it. Halves
  // of 1 and 2 make 0x100000002.
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

int Win32FileSystem::CompareNames(const std::wstring& a, const std::wstring& b) {
  return Sign(CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE));
}

bool Win32FileSystem::ListedBefore(const std::wstring& a, const std::wstring& b) {
  // Names Explorer shows as equal keep a fixed order.
  const int order = StrCmpLogicalW(a.c_str(), b.c_str());
  // Explorer's order takes digits by value, so "a2" comes before "a10". A tie falls back to the
  // plain comparison, which keeps the order strict enough for sorting.
  return order != 0 ? order < 0 : a < b;
}
