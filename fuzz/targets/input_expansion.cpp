// What the input box names, however the user spells it: a pattern or a folder yields files of
// that folder only, and every one of them that fits; a quoted list yields its files; a drive or
// track pattern in CD mode yields track texts of that drive that the converter takes; the list a
// drop of several files writes yields those files. Whatever
// the text, the files come sorted in Explorer order and nothing matched means no file at all.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "converter/media/cd_track.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"
#include "fuzz/windows_paths.h"
#include "orvina/batch/batch_inputs.h"
#include "orvina/rules/drop_rules.h"
#include "orvina/rules/explorer_order.h"
#include "orvina/rules/modes.h"
#include "orvina/rules/path_parts.h"
#include "orvina/rules/path_rules.h"
#include "orvina/rules/quoted_list.h"
#include "orvina/rules/wildcard.h"

namespace {

const wchar_t* const kFolders[] = {L"C:\\", L"C:\\cwd", L"C:\\Music", L"C:\\Music\\Sub", L"D:\\", L"\\\\server\\share"};
// Ways to write a folder before a pattern, each ending where the pattern begins.
const wchar_t* const kSpellings[] = {L"",          L"\\",          L"C:",           L"C:\\",        L"C:\\Music\\",
                                     L"c:\\MUSIC\\", L"C:\\Music\\.\\", L"C:\\Music\\Sub\\..\\", L"\\Music\\", L"Music\\",
                                     L"..\\Music\\", L"D:\\",          L"\\\\server\\share\\", L"C:\\cwd\\"};

std::wstring Pattern(FuzzInput& in) {
  static const wchar_t kAlphabet[] = {L'*', L'?', L'.', L'a', L'w', L'v', L'0', L'1', L' ', L'x', 0x00C9, 0x00E9};
  std::wstring pattern;
  for (std::uint32_t length = in.In(1, 10); length > 0; --length) {
    const std::uint8_t b = in.Byte();
    pattern += b < 0xC0 ? kAlphabet[b % std::size(kAlphabet)] : in.Char();
  }
  return pattern;
}

// The folder a box's pattern is looked for in: what comes before its last part.
std::wstring PatternFolder(const std::wstring& box) {
  const std::size_t slash = box.find_last_of(L"\\/");
  if (slash != std::wstring::npos) return box.substr(0, slash + 1);
  return box.size() >= 2 && box[1] == L':' ? box.substr(0, 2) : L"";
}

// The name in the folder, as the system reads a folder written "", "\", "/", "C:" or "C:\Music".
std::wstring InFolder(const std::wstring& folder, const std::wstring& name) {
  const bool separated = folder.empty() || folder.back() == L'\\' || folder.back() == L'/' ||
                         (folder.size() == 2 && folder[1] == L':');
  return folder + (separated ? L"" : L"\\") + name;
}

// Each file yielded lies in the folder the box names, and the names that fit are all there.
void CheckFolder(ResolvingFileSystem& files, const InputFiles& result, const std::wstring& folder,
                 const std::function<bool(const std::wstring&)>& fits) {
  std::vector<std::wstring> yielded;
  for (const std::wstring& path : result.paths) {
    const std::wstring resolved = Resolve(path);
    Check(ParentOf(resolved) == Resolve(folder), "expansion never yields a path outside the folder it names");
    yielded.push_back(resolved);
  }
  std::vector<std::wstring> expected;
  for (const std::wstring& name : files.NamesIn(folder))
    if (fits(name)) expected.push_back(Resolve(InFolder(folder, name)));
  std::sort(yielded.begin(), yielded.end());
  std::sort(expected.begin(), expected.end());
  Check(yielded == expected, "every file of the folder that fits is yielded, once");
}

void CdBox(FuzzInput& in) {
  static const wchar_t* const kBoxes[] = {L"D:\\", L"d:\\Track*", L"D:\\Track0?", L"D:\\Track1?", L"D:\\*",
                                          L"D:\\*.cda", L"E:\\Track?*", L"1:\\", L"D:\\Track2*"};
  const std::uint8_t pick = in.Byte();
  const std::wstring box = pick < 0xE0 ? kBoxes[pick % std::size(kBoxes)] : in.Text();
  if (box.empty()) return;
  CdromToc disc = {};
  const auto bytes = in.Bytes(sizeof(disc));
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<std::uint8_t*>(&disc));
  ResolvingFileSystem files;
  const InputFiles result = ExpandInput(box, kModeCd, files, disc);
  Check(result.unmatched.empty() || result.paths.empty(), "nothing matched means no file");
  if (result.typedFile) {
    Check(result.paths == std::vector<std::wstring>{box}, "a typed track is taken as typed");
    return;
  }
  const std::wstring pattern = box.size() == 3 ? L"*" : LastPart(box);
  for (const std::wstring& path : result.paths) {
    const auto track = ParseTrackText(JobInputPath(kModeCd, path));
    Check(track && *track <= disc.lastTrack, "a drive or track pattern yields track texts of tracks on the disc");
    Check(path[0] == box[0], "the tracks are of the drive typed");
    Check(MatchesWildcard(LastPart(path), pattern), "each track fits the pattern");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const std::uint8_t kind = in.Byte();
  if (kind % 5 == 4) {
    CdBox(in);
    return 0;
  }
  const int mode = in.Bool() ? kModeMedia : kModeImage;
  ResolvingFileSystem files;
  for (const wchar_t* folder : kFolders)
    for (std::uint32_t count = in.In(0, 4); count > 0; --count) files.Add(folder, FileName(in));

  std::wstring box;
  std::vector<std::wstring> listed;
  switch (kind % 5) {
    case 0:
      box = kSpellings[in.Byte() % std::size(kSpellings)];
      box += Pattern(in);
      break;
    case 1:
      box = kSpellings[in.Byte() % std::size(kSpellings)];
      if (in.Bool() && box.size() > 1 && box.back() == L'\\') box.pop_back();
      break;
    case 2: {
      // Files that exist, dropped on the input box as several files are.
      std::vector<DroppedFile> dropped;
      for (std::uint32_t count = in.In(1, 4); count > 0; --count) {
        const std::wstring folder = kFolders[in.Byte() % std::size(kFolders)];
        const auto& names = files.NamesIn(folder);
        if (names.empty()) continue;
        listed.push_back(JoinPath(folder, names[in.Byte() % names.size()]));
        dropped.push_back({listed.back(), false});
      }
      if (listed.size() > 1) {
        const DropOutcome drop = DecideDrop(mode, DropSpot::InputBox, dropped);
        Check(drop.box == DropBox::Input, "several files dropped on the input box fill it");
        box = drop.text;
      } else {
        box = QuotedList(listed);
      }
      break;
    }
    default:
      box = in.Text();
      break;
  }
  // The window refuses an empty box before it expands anything.
  if (box.empty()) return 0;
  const InputFiles result = ExpandInput(box, mode, files, CdromToc{});

  Check(std::is_sorted(result.paths.begin(), result.paths.end(), ExplorerLess), "the files come in Explorer order");
  Check(result.unmatched.empty() || result.paths.empty(), "nothing matched means no file");
  if (result.typedFile) {
    // One quoted path, as a single dropped file gives, is that path.
    std::wstring typed = box;
    if (box.front() == L'"') {
      const QuotedPaths quoted = ReadQuoted(box);
      Check(quoted.paths.size() == 1, "a quoted list is a typed file only when it holds one path");
      typed = TrimmedAsTheSystemDoes(quoted.paths[0]);
    }
    Check(result.paths == std::vector<std::wstring>{typed}, "a typed file is taken as typed");
    return 0;
  }
  if (!result.unmatched.empty()) return 0;
  for (const std::wstring& path : result.paths) Check(files.IsFile(path), "every file yielded exists");
  if (box.front() == L'"') {
    if (!listed.empty()) {
      std::sort(listed.begin(), listed.end(), ExplorerLess);
      Check(result.paths == listed, "a quoted list yields its files");
    }
    return 0;
  }
  if (HasWildcard(LastPart(box))) {
    const std::wstring pattern = LastPart(box);
    CheckFolder(files, result, PatternFolder(box), [&](const std::wstring& name) { return MatchesWildcard(name, pattern); });
    return 0;
  }
  const std::wstring types = InputExtensions(mode);
  CheckFolder(files, result, box, [&](const std::wstring& name) { return HasExtension(name, types); });
  Check(result.paths.size() + result.otherTypesSkipped == files.NamesIn(box).size(),
        "every file of a folder is taken or counted among those left out");
  return 0;
}
