/*
 * Reserves a uniquely named empty file in the output's own folder, so that finished work can later
 * be renamed over the output or deleted, and answers questions about paths, disks and files.
 * ReserveTemporary and PlaceOf both take the folder from FullPath, so a relative output resolves
 * against the current directory. ReserveTemporary, Replace and ReadEnds hand back a system error
 * code, with 0 for success. The only state shared between calls is the atomic serial number that
 * goes into the temporary names.
 */
#include "converter/win32/output_files_win32.h"

#include "converter/job/temporary_name.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// The first call gives the size with the terminator, the second the length without it, which the
// final resize cuts to. With C:\v as current directory, "out.mp4" gives size 13, length 12 and the
// folder "C:\v\", its backslash kept so that names can be appended directly. A path ending in a
// backslash has no file part and leaves the folder empty.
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

// Asks only for attributes and shares everything, so a file another program is using can still be
// identified; the backup flag lets folders be opened too.
bool Identity(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
  HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool ok = GetFileInformationByHandle(file, &info);
  CloseHandle(file);
  return ok;
}

bool ProcessRuns(std::uint32_t processId) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
  // Only a process that is not there at all counts as gone; one we may not open still runs.
  if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  // An ended process can still be opened while someone holds a handle to it, so opening proves
  // nothing. Its handle is signalled once it ends; a wait of zero that times out means it still
  // runs.
  const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return runs;
}

// Removes what runs of ours that died left in the folder; the search pattern only narrows the
// search (it also matches short names), each name found is then checked in full.
void RemoveLeftTemporaries(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + TemporarySearchPattern()).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    // A file that cannot be deleted now is passed over and met again at the next reservation in
    // this folder.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsLeftTemporary(found.cFileName, ProcessRuns))
      DeleteFileW((folder + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// Atomic, so that threads reserving at the same moment get different names.
std::atomic<std::uint32_t> g_serial{0};

}  // namespace

bool Win32OutputFiles::SameFile(const std::wstring& a, const std::wstring& b) {
  const std::wstring fullA = FullPath(a), fullB = FullPath(b);
  // Needs neither file to exist. The check for empty keeps two paths that both failed to resolve
  // from counting as equal.
  if (!fullA.empty() && CompareStringOrdinal(fullA.c_str(), -1, fullB.c_str(), -1, TRUE) == CSTR_EQUAL) return true;
  // Different spellings of one file: short names, links, another drive letter.
  BY_HANDLE_FILE_INFORMATION infoA, infoB;
  // A file that cannot be opened, such as an output not yet written, makes the answer false.
  return Identity(a, infoA) && Identity(b, infoB) && infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
         infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
}

Reserved Win32OutputFiles::ReserveTemporary(const std::wstring& output) {
  std::wstring folder;
  if (FullPath(output, &folder).empty() || folder.empty()) return {{}, ERROR_INVALID_NAME};
  RemoveLeftTemporaries(folder);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring name = folder + TemporaryName(GetCurrentProcessId(), ++g_serial);
    // CREATE_NEW tests and creates in one step, so no other program can take the name in between.
    // The empty file keeps the name reserved after its handle is closed.
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return {name, 0};
    }
    // Only a name already taken is worth another serial number; an error such as access denied
    // would come back for the next name as well.
    if (const DWORD error = GetLastError(); error != ERROR_FILE_EXISTS) return {{}, error};
  }
  return {{}, ERROR_FILE_EXISTS};
}

std::uint32_t Win32OutputFiles::Replace(const std::wstring& temporary, const std::wstring& output) {
  // Without the flag that allows copying, a move to another volume fails instead of turning into a
  // slow copy. Write-through holds the return back until the move is on the disk.
  if (MoveFileExW(temporary.c_str(), output.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  return GetLastError();
}

OutputPlace Win32OutputFiles::PlaceOf(const std::wstring& output) {
  std::wstring folder;
  if (FullPath(output, &folder).empty() || folder.empty()) return {false, false, std::nullopt};
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  OutputPlace place;
  place.folderThere = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  if (!place.folderThere) return place;
  ULARGE_INTEGER free = {};
  // This figure is what the calling user may still use, so disk quotas count. If the query fails,
  // freeBytes keeps its default.
  if (GetDiskFreeSpaceExW(folder.c_str(), &free, nullptr, nullptr)) place.freeBytes = free.QuadPart;
  // A read-only volume refuses a new file as "access denied" as often as "write-protected".
  wchar_t volume[MAX_PATH + 1] = {};
  DWORD flags = 0;
  if (GetVolumePathNameW(folder.c_str(), volume, MAX_PATH + 1) &&
      GetVolumeInformationW(volume, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0))
    place.readOnlyVolume = (flags & FILE_READ_ONLY_VOLUME) != 0;
  return place;
}

void Win32OutputFiles::Remove(const std::wstring& temporary) { DeleteFileW(temporary.c_str()); }

FileEndsRead Win32OutputFiles::ReadEnds(const std::wstring& path, std::size_t headBytes) {
  // A sync client, an editor or a copy in progress may hold the file open for writing or deleting.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {std::nullopt, GetLastError()};
  FileEnds ends;
  LARGE_INTEGER size = {};
  DWORD error = 0;
  // Reads at most what lies between offset and the measured size, so a 40-byte file with headBytes
  // 100 gives a 40-byte head. Needs ends.size set first and an offset no larger than it, or the
  // unsigned subtraction would wrap.
  auto readAt = [&](std::uint64_t offset, std::size_t bytes, std::vector<std::uint8_t>& into) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    into.resize(static_cast<std::size_t>(std::min<std::uint64_t>(bytes, ends.size - offset)));
    DWORD read = 0;
    if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN) ||
        !ReadFile(file, into.data(), static_cast<DWORD>(into.size()), &read, nullptr)) {
      error = GetLastError();
      return false;
    }
    // Shorter than its size a moment ago: another program is cutting it.
    if (read != into.size()) error = ERROR_HANDLE_EOF;
    return read == into.size();
  };
  if (!GetFileSizeEx(file, &size)) {
    error = GetLastError();
  } else {
    ends.size = static_cast<std::uint64_t>(size.QuadPart);
    // The tail is read only after the head succeeded, so error keeps the first failure. In a file
    // shorter than both together, head and tail overlap; an empty file gives two empty ends and no
    // error.
    if (readAt(0, headBytes, ends.head))
      readAt(ends.size > kFileEndBytes ? ends.size - kFileEndBytes : 0, kFileEndBytes, ends.tail);
  }
  CloseHandle(file);
  if (error != 0) return {std::nullopt, error};
  return {std::move(ends), 0};
}
