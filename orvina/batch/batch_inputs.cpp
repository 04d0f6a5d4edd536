#include "batch_inputs.h"

#include <algorithm>
#include <functional>

#include "orvina/cd/track_texts.h"
#include "orvina/rules/explorer_order.h"
#include "orvina/rules/input_types.h"
#include "orvina/rules/modes.h"
#include "orvina/rules/path_parts.h"
#include "orvina/rules/path_rules.h"
#include "orvina/rules/quoted_list.h"
#include "orvina/rules/wildcard.h"

namespace {

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

bool IsDriveRoot(const std::wstring& text) {
  return text.size() == 3 && IsDriveLetter(text[0]) && text[1] == L':' && text[2] == L'\\';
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

InputFiles ExpandInput(const std::wstring& box, int mode, FileSystem& files, const CdromToc& disc) {
  if (mode == kModeCd) {
    const bool tracks = IsDriveRoot(box) || (IsDriveRoot(FolderOf(box)) && HasWildcard(LastPart(box)));
    return tracks ? ExpandTracks(box, disc) : Typed(box);
  }
  if (box.front() == L'"') {
    const std::vector<std::wstring> listed = QuotedPaths(box);
    for (const std::wstring& path : listed)
      if (!files.IsFile(path)) return InputFiles{{}, false, path};
    return Matching(box, listed, [](const std::wstring&) { return true; });
  }
  if (HasWildcard(LastPart(box))) {
    const std::wstring pattern = LastPart(box);
    return Matching(box, FolderFiles(files, FolderOf(box)),
                    [&](const std::wstring& path) { return MatchesWildcard(LastPart(path), pattern); });
  }
  if (box.back() == L'\\' || files.IsFolder(box)) {
    const std::wstring types = InputExtensions(mode);
    // "C:\Music\" is the folder "C:\Music"; a root ("\", "C:\") keeps its backslash.
    const std::wstring folder = box.back() == L'\\' ? FolderOf(box) : box;
    return Matching(box, FolderFiles(files, folder), [&](const std::wstring& path) { return HasExtension(path, types); });
  }
  return Typed(box);
}
