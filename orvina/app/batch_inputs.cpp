/*
 * Turns the text of an input box into the files or CD tracks it stands for. In CD mode a drive
 * root or a pattern right under one becomes tracks from the disc's table of contents; in other
 * modes a quoted list, a wildcard or a folder becomes files. Such expansions share one filter,
 * which sorts what it keeps and hands back the box text when nothing is left. Other text passes
 * through as typed, without a check that it exists.
 */
#include "batch_inputs.h"

#include <algorithm>
#include <functional>

#include "explorer_order.h"
#include "file_dialogs.h"
#include "modes.h"
#include "orvina/cd/cd_discovery.h"
#include "path_parts.h"
#include "path_rules.h"
#include "wildcard.h"

namespace {

// Tested as a single bit, so the other control and address bits in the same byte do not matter.
constexpr uint8_t kDataTrackControl = 0x04;

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

bool IsDriveRoot(const std::wstring& text) {
  return text.size() == 3 && IsDriveLetter(text[0]) && text[1] == L':' && text[2] == L'\\';
}

// The text between each pair of quotes; text outside quotes is ignored, as a quote cannot occur in a name.
std::vector<std::wstring> QuotedPaths(const std::wstring& box) {
  std::vector<std::wstring> paths;
  std::size_t open = box.find(L'"');
  while (open != std::wstring::npos) {
    const std::size_t close = box.find(L'"', open + 1);
    // A quote without a partner ends the scan; the paths found before it are kept.
    if (close == std::wstring::npos) break;
    // An empty pair adds nothing: "a" "" "b" gives a and b.
    if (close > open + 1) paths.push_back(box.substr(open + 1, close - open - 1));
    open = box.find(L'"', close + 1);
  }
  return paths;
}

InputFiles Matching(const std::wstring& box, const std::vector<std::wstring>& candidates,
                    const std::function<bool(const std::wstring&)>& matches) {
  InputFiles result;
  for (const std::wstring& path : candidates)
    if (matches(path)) result.paths.push_back(path);
  if (result.paths.empty()) result.unmatched = box;
  std::sort(result.paths.begin(), result.paths.end(), ExplorerLess);
  return result;
}

std::vector<std::wstring> FolderFiles(FileSystem& files, const std::wstring& folder) {
  std::vector<std::wstring> paths;
  for (const std::wstring& name : files.FileNames(folder)) paths.push_back(JoinPath(folder, name));
  return paths;
}

InputFiles Typed(const std::wstring& box) {
  InputFiles result;
  result.paths.push_back(box);
  result.typedFile = true;
  return result;
}

InputFiles ExpandTracks(const std::wstring& box, const CdromToc& disc) {
  const std::wstring pattern = IsDriveRoot(box) ? L"*" : LastPart(box);
  return Matching(box, AudioTrackTexts(box[0], disc),
                  [&](const std::wstring& track) { return MatchesWildcard(LastPart(track), pattern); });
}

}  // namespace

// Outside CD mode the box must not be empty, since its first and last characters are read
// unchecked.
InputFiles ExpandInput(const std::wstring& box, int mode, FileSystem& files, const CdromToc& disc) {
  if (mode == kModeCd) {
    const bool tracks = IsDriveRoot(box) || (IsDriveRoot(FolderOf(box)) && HasWildcard(LastPart(box)));
    return tracks ? ExpandTracks(box, disc) : Typed(box);
  }
  if (box.front() == L'"') {
    const std::vector<std::wstring> listed = QuotedPaths(box);
    // One missing file rejects the whole list, and that path, not the box, is reported as
    // unmatched.
    for (const std::wstring& path : listed)
      if (!files.IsFile(path)) return InputFiles{{}, false, path};
    // Every path is kept, but the sort still applies, so the order in the box is lost.
    return Matching(box, listed, [](const std::wstring&) { return true; });
  }
  if (HasWildcard(LastPart(box))) {
    const std::wstring pattern = LastPart(box);
    return Matching(box, FolderFiles(files, FolderOf(box)),
                    [&](const std::wstring& path) { return MatchesWildcard(LastPart(path), pattern); });
  }
  // The wildcard test comes first, so this sees only plain text; a trailing backslash means a
  // folder without asking the file system.
  if (box.back() == L'\\' || files.IsFolder(box)) {
    const std::wstring types = InputExtensions(mode);
    // "C:\Music\" is the folder "C:\Music"; a root ("\", "C:\") keeps its backslash.
    const std::wstring folder = box.back() == L'\\' ? FolderOf(box) : box;
    return Matching(box, FolderFiles(files, folder), [&](const std::wstring& path) { return HasExtension(path, types); });
  }
  return Typed(box);
}

std::vector<std::wstring> AudioTrackTexts(wchar_t driveLetter, const CdromToc& disc) {
  std::vector<std::wstring> tracks;
  // Track texts have two digits, as the track dialog lists them.
  const int last = std::min<int>(disc.lastTrack, kMaxTrackNumber);
  for (int number = 1; number <= last; ++number) {
    // Entries are found by track number, not position; a number without an entry is still listed,
    // as only a data entry excludes it.
    const auto entry = std::find_if(std::begin(disc.trackData), std::end(disc.trackData),
                                    [&](const CdTrackData& data) { return data.trackNumber == number; });
    if (entry != std::end(disc.trackData) && (entry->controlAndAdr & kDataTrackControl)) continue;
    tracks.push_back(TrackText(driveLetter, number));
  }
  return tracks;
}

std::wstring QuotedList(const std::vector<std::wstring>& paths) {
  std::wstring list;
  for (const std::wstring& path : paths) list += (list.empty() ? L"\"" : L" \"") + path + L"\"";
  return list;
}
