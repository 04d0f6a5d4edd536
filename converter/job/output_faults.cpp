/*
 * Turns a system error number and what is known of the output's place into the reason for a
 * failure message. ReserveFault and ReplaceFault first ask PlaceWords for the causes they share,
 * and use their own words only when it gives an empty string. EngineWriteFault has no error
 * number, so it judges by the folder and the free space alone.
 */
#include "converter/job/output_faults.h"

#include "converter/job/system_errors.h"

#include <cwchar>

namespace {

// "D:" of "D:\out\a.mp3", "\\server\share" of a share's path; empty for a relative path.
std::wstring DriveOf(const std::wstring& path) {
  if (path.size() >= 2 && path[1] == L':') return path.substr(0, 2);
  if (path.compare(0, 2, L"\\\\") != 0) return {};
  // In \\server\share\a.mp3 this finds the backslash at index 8; the next one is at 14, so the
  // first 14 characters, \\server\share, are kept.
  const std::size_t server = path.find(L'\\', 2);
  if (server == std::wstring::npos) return path;
  return path.substr(0, path.find(L'\\', server + 1));
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t last = path.find_last_of(L"\\/");
  if (last == std::wstring::npos) return L"the current folder";
  return path.substr(0, last == 2 && path[1] == L':' ? 3 : last);
}

std::wstring Drive(const std::wstring& output) {
  const std::wstring drive = DriveOf(output);
  return drive.empty() ? L"the output's drive" : L"the drive " + drive;
}

std::wstring Full(const std::wstring& output, const OutputPlace& place) {
  std::wstring words = Drive(output) + L" is full";
  // The free space may be unknown; the message then ends after "is full".
  if (place.freeBytes) words += L"; " + SizeWords(*place.freeBytes) + L" free is too little for the output";
  return words;
}

bool IsDiskFull(std::uint32_t error) {
  return error == system_error::kDiskFull || error == system_error::kHandleDiskFull;
}

// The reasons a write of ours and a write of the engine's share.
std::wstring PlaceWords(const std::wstring& output, std::uint32_t error, const OutputPlace& place) {
  using namespace system_error;
  if (IsDiskFull(error)) return Full(output, place);
  if (!place.folderThere || error == kPathNotFound) return L"the output folder " + FolderOf(output) + L" is not there";
  // Access denied has several causes and counts as write protection only on a read-only volume;
  // otherwise the empty result leaves the wording to the caller.
  if (error == kWriteProtect || (error == kAccessDenied && place.readOnlyVolume)) return Drive(output) + L" is write-protected";
  if (error == kNotReady || error == kDeviceGone || error == kDeviceNotConnected)
    return Drive(output) + L" is no longer connected or not ready";
  return {};
}

}  // namespace

std::wstring SizeWords(std::uint64_t bytes) {
  if (bytes == 1) return L"1 byte";
  if (bytes < 1024) return std::to_wstring(bytes) + L" bytes";
  // Whole kilobytes are cut, not rounded: 8191 bytes give "7 KB".
  if (bytes < 1024 * 1024) return std::to_wstring(bytes / 1024) + L" KB";
  wchar_t text[32];
  const bool giga = bytes >= 1024ull * 1024 * 1024;
  const double value = static_cast<double>(bytes) / (giga ? 1024.0 * 1024 * 1024 : 1024.0 * 1024);
  std::swprintf(text, 32, L"%.1f %ls", value, giga ? L"GB" : L"MB");
  return text;
}

std::wstring EngineWriteFault(const std::wstring& output, const OutputPlace& place, const OutputPlace& after) {
  if (!place.folderThere) return L"the output folder " + FolderOf(output) + L" was removed while it was written";
  // With 300 KB left beside the unfinished file the drive counts as full, but the message gives
  // the space free after its removal, which is what the user will find.
  if (place.freeBytes && *place.freeBytes < kFullBelowBytes) return Full(output, after);
  return {};
}

std::wstring ReserveFault(const std::wstring& output, std::uint32_t error, const OutputPlace& place) {
  if (const std::wstring words = PlaceWords(output, error, place); !words.empty()) return words;
  if (error == system_error::kAccessDenied)
    return L"the output folder " + FolderOf(output) + L" may not be written in (access denied)";
  return L"cannot write a file in the output folder " + FolderOf(output) + L" (system error " + std::to_wstring(error) +
         L")";
}

std::wstring ReplaceFault(const std::wstring& output, std::uint32_t error, const OutputPlace& place) {
  const std::wstring cannot = L"cannot replace " + output + L": ";
  if (const std::wstring words = PlaceWords(output, error, place); !words.empty()) return cannot + words;
  if (error == system_error::kAccessDenied) return cannot + L"it is read-only or may not be replaced (access denied)";
  return cannot + L"it " + FileErrorWords(error);
}
