/*
 * Lets a job write into a temporary file and put it in the output's place only when done.
 * ReserveTemporary makes that file in the output's own folder, and Replace and Remove each take
 * the path it returned. No state is kept between calls.
 */
#include "converter/output_files_win32.h"

#include <windows.h>

namespace {

std::wstring FullPath(const std::wstring& path, std::wstring* folder = nullptr) {
  wchar_t* filePart = nullptr;
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), &filePart);
  if (folder != nullptr) *folder = filePart ? full.substr(0, static_cast<std::size_t>(filePart - full.data())) : L"";
  full.resize(length);
  return full;
}

bool Identity(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
  HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool ok = GetFileInformationByHandle(file, &info);
  CloseHandle(file);
  return ok;
}

}  // namespace

bool Win32OutputFiles::SameFile(const std::wstring& a, const std::wstring& b) {
  const std::wstring fullA = FullPath(a), fullB = FullPath(b);
  if (!fullA.empty() && CompareStringOrdinal(fullA.c_str(), -1, fullB.c_str(), -1, TRUE) == CSTR_EQUAL) return true;
  // Different spellings of one file: short names, links, another drive letter.
  BY_HANDLE_FILE_INFORMATION infoA, infoB;
  // A file that cannot be opened has no identity, so an output not yet made matches by path alone.
  return Identity(a, infoA) && Identity(b, infoB) && infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
         infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
}

std::wstring Win32OutputFiles::ReserveTemporary(const std::wstring& output) {
  std::wstring folder;
  if (FullPath(output, &folder).empty() || folder.empty()) return {};
  wchar_t name[MAX_PATH + 1] = {};
  // Passing 0 makes the system create the file, which holds the name.
  if (folder.size() >= MAX_PATH - 14 || GetTempFileNameW(folder.c_str(), L"orv", 0, name) == 0) return {};
  return name;
}

bool Win32OutputFiles::Replace(const std::wstring& temporary, const std::wstring& output) {
  // Without leave to copy, a move across volumes fails; the shared folder keeps this a rename.
  return MoveFileExW(temporary.c_str(), output.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void Win32OutputFiles::Remove(const std::wstring& temporary) { DeleteFileW(temporary.c_str()); }
