#include "batch_inputs.h"

#include <algorithm>
#include <functional>

#include "orvina/cd/track_texts.h"
#include "orvina/rules/case_fold.h"
#include "orvina/rules/modes.h"
#include "orvina/rules/path_parts.h"
#include "orvina/rules/path_rules.h"
#include "orvina/rules/quoted_list.h"
#include "orvina/rules/wildcard.h"

namespace {

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// "D:\" is a root; "D:" and "\" are not.
bool IsDriveRoot(const std::wstring& text) {
  return text.size() == 3 && IsDriveLetter(text[0]) && text[1] == L':' && text[2] == L'\\';
}

// A path and whether Explorer shows it.
struct Candidate {
  std::wstring path;
  bool hidden = false;
};

InputFiles Matching(const std::wstring& box, const std::vector<Candidate>& candidates,
                    const std::function<bool(const std::wstring&)>& matches, FileSystem& files) {
  InputFiles result;
  for (const Candidate& candidate : candidates) {
    if (!matches(candidate.path)) continue;
    // Only hidden files that match are counted, so the count tells how many more would have been
    // taken.
    if (candidate.hidden)
      ++result.hiddenSkipped;
    else
      result.paths.push_back(candidate.path);
  }
  // Also set when hidden files were the only matches.
  if (result.paths.empty()) result.unmatched = box;
  std::stable_sort(result.paths.begin(), result.paths.end(),
                   [&](const std::wstring& a, const std::wstring& b) { return files.ListedBefore(a, b); });
  return result;
}

std::vector<Candidate> FolderFiles(FileSystem& files, const std::wstring& folder) {
  std::vector<Candidate> candidates;
  for (const FolderFile& file : files.FilesIn(folder)) candidates.push_back({JoinPath(folder, file.name), file.hidden});
  return candidates;
}

// Nothing is marked hidden, so Matching skips none of these.
std::vector<Candidate> Shown(const std::vector<std::wstring>& paths) {
  std::vector<Candidate> candidates;
  for (const std::wstring& path : paths) candidates.push_back({path, false});
  return candidates;
}

// ".txt" as the name spells it; a name with no dot has none.
std::wstring TypeOf(const std::wstring& path) {
  const std::wstring name = LastPart(path);
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? L"no extension" : name.substr(dot);
}

// Explorer shows these, so a line must say why they were not taken; the hidden ones it does not.
void CountOtherTypes(const std::vector<Candidate>& candidates, const std::wstring& types, FileSystem& files,
                     InputFiles& result) {
  std::vector<std::wstring> others;
  for (const Candidate& candidate : candidates)
    if (!candidate.hidden && !HasExtension(candidate.path, types)) others.push_back(candidate.path);
  std::stable_sort(others.begin(), others.end(),
                   [&](const std::wstring& a, const std::wstring& b) { return files.ListedBefore(a, b); });
  result.otherTypesSkipped = others.size();
  for (const std::wstring& path : others) {
    const std::wstring extension = TypeOf(path);
    const auto same = [&](const std::wstring& seen) { return EqualFolded(seen, extension); };
    if (std::none_of(result.otherExtensions.begin(), result.otherExtensions.end(), same))
      result.otherExtensions.push_back(extension);
  }
}

// The text is taken as it stands, with no check that such a file exists.
InputFiles Typed(const std::wstring& box) {
  InputFiles result;
  result.paths.push_back(box);
  result.typedFile = true;
  return result;
}

InputFiles ExpandTracks(const std::wstring& box, const CdromToc& disc, FileSystem& files) {
  // A bare root stands for every audio track, while "D:\Track0*" leaves the pattern "Track0*".
  const std::wstring pattern = IsDriveRoot(box) ? L"*" : LastPart(box);
  return Matching(
      box, Shown(AudioTrackTexts(box[0], disc)),
      [&](const std::wstring& track) { return MatchesWildcard(LastPart(track), pattern); }, files);
}

}  // namespace

InputFiles ExpandInput(const std::wstring& box, int mode, FileSystem& files, const CdromToc& disc) {
  if (box.empty()) return Typed(box);
  if (mode == kModeCd) {
    const bool tracks = IsDriveRoot(box) || (IsDriveRoot(FolderOf(box)) && HasWildcard(LastPart(box)));
    return tracks ? ExpandTracks(box, disc, files) : Typed(box);
  }
  if (box.front() == L'"') {
    const QuotedPaths listed = ReadQuoted(box);
    if (!listed.unclosed.empty()) {
      InputFiles unclosed;
      unclosed.unclosedQuote = listed.unclosed;
      return unclosed;
    }
    if (listed.paths.size() == 1) {
      const std::wstring path = TrimmedAsTheSystemDoes(listed.paths[0]);
      if (!path.empty()) return ExpandInput(path, mode, files, disc);
    }
    // Files chosen one by one are taken whether Explorer shows them or not.
    for (const std::wstring& path : listed.paths)
      if (!files.IsFile(path)) {
        InputFiles missing;
        missing.unmatched = path;
        return missing;
      }
    return Matching(box, Shown(listed.paths), [](const std::wstring&) { return true; }, files);
  }
  if (HasWildcard(LastPart(box))) {
    const std::wstring pattern = LastPart(box);
    return Matching(
        box, FolderFiles(files, FolderOf(box)),
        [&](const std::wstring& path) { return MatchesWildcard(LastPart(path), pattern); }, files);
  }
  if (box.back() == L'\\' || files.IsFolder(box)) {
    const std::wstring types = InputExtensions(mode);
    // "C:\Music\" is the folder "C:\Music"; a root ("\", "C:\") keeps its backslash.
    const std::wstring folder = box.back() == L'\\' ? FolderOf(box) : box;
    const std::vector<Candidate> candidates = FolderFiles(files, folder);
    InputFiles result =
        Matching(box, candidates, [&](const std::wstring& path) { return HasExtension(path, types); }, files);
    CountOtherTypes(candidates, types, files, result);
    return result;
  }
  return Typed(box);
}
