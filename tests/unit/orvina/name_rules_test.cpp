#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "orvina/rules/explorer_order.h"
#include "orvina/rules/modes.h"
#include "orvina/rules/path_rules.h"
#include "orvina/rules/wildcard.h"

namespace {

using Paths = std::vector<std::wstring>;

TEST(ExplorerOrder, SortsNumbersByValueAndLettersWithoutCase) {
  // Digits are compared as a number, so "a02" counts as 2 and falls between "a1" and "a9c", and 10
  // comes after 9 whatever follows. "x" and "X" are equal but for case; since std::sort isn't
  // stable, ExplorerLess itself has to settle such ties, with the capital first.
  Paths names = {L"track10.wav", L"Track2.wav", L"track1.wav", L"b.wav", L"A.wav", L"a10b", L"a9c", L"a02", L"a1",
                 L"x", L"X"};
  std::sort(names.begin(), names.end(), ExplorerLess);
  EXPECT_EQ(names, (Paths{L"A.wav", L"a1", L"a02", L"a9c", L"a10b", L"b.wav", L"track1.wav", L"Track2.wav",
                          L"track10.wav", L"X", L"x"}));
}

TEST(ExplorerOrder, FoldsCaseInEveryScriptAndPutsAccentedLettersWithTheirLetter) {
  Paths names = {L"Zebra", L"\u00C4pfel", L"\u042F\u0431\u043B\u043E\u043A\u043E", L"\u0430\u0440\u0431\u0443\u0437",
                 L"\u00E9clair", L"Eagle", L"alpha", L"\u03A9mega", L"\u03B2\u03AE\u03C4\u03B1", L"\u00C9t\u00E9",
                 L"ete", L"\u0160ar", L"Sam"};
  std::sort(names.begin(), names.end(), ExplorerLess);
  EXPECT_EQ(names, (Paths{L"alpha", L"\u00C4pfel", L"Eagle", L"\u00E9clair", L"ete", L"\u00C9t\u00E9", L"Sam",
                          L"\u0160ar", L"Zebra", L"\u03B2\u03AE\u03C4\u03B1", L"\u03A9mega",
                          L"\u0430\u0440\u0431\u0443\u0437", L"\u042F\u0431\u043B\u043E\u043A\u043E"}));
}

// A question mark takes exactly one character, a star any number, and the pattern has to cover the
// whole name, so "*.flac" rejects "song.flac.bak".
TEST(Wildcard, MatchesStarsAndQuestionMarksAnywhereWithoutCase) {
  const struct {
    const wchar_t* name;
    const wchar_t* pattern;
    bool matches;
  } cases[] = {
      {L"01-Intro.WAV", L"0?-*.wav", true},  {L"1-Intro.wav", L"0?-*.wav", false}, {L"song.flac", L"*.flac", true},
      {L"song.flac.bak", L"*.flac", false},  {L"a.b.c", L"*.*.*", true},           {L"abc", L"a*b*c", true},
      {L"ac", L"a*b*c", false},             {L"aXbYbZc", L"a*b*c", true},         {L"Track03", L"Track0?", true},
      {L"Track13", L"Track0?", false},       {L"x", L"*", true},                   {L"x", L"??", false},
      // Case is folded in every script, as the file system folds it; accents are letters of their own.
      {L"\u00C9t\u00E9.wav", L"\u00E9*.wav", true},  {L"\u00C9t\u00E9.wav", L"e*.wav", false},
      {L"\u0424\u043E\u0442\u043E.JPG", L"\u0444\u041E*.jpg", true},
      {L"\u03A3\u03C0\u03AF\u03C4\u03B9.wav", L"\u03C3\u03C0\u038A*", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

// The words of the build script's "name=" and "name+=," lines: what the engine is built to read.
std::set<std::string> EngineEnables(const std::string& script, const std::string& name) {
  std::set<std::string> enabled;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    std::string list;
    if (line.rfind(name + "=", 0) == 0) {
      list = line.substr(name.size() + 1);
    } else if (line.rfind(name + "+=,", 0) == 0) {
      list = line.substr(name.size() + 3);
    } else {
      continue;
    }
    std::istringstream words(list.substr(0, list.find_first_of(" #")));
    for (std::string word; std::getline(words, word, ',');) enabled.insert(word);
  }
  return enabled;
}

std::string ReadSource(const char* path) {
  std::ifstream file(std::string(SOURCE_ROOT) + "/" + path);
  EXPECT_TRUE(file) << path;
  return {std::istreambuf_iterator<char>(file), {}};
}

std::string Narrow(const wchar_t* text) { return std::string(text, text + std::wcslen(text)); }

TEST(FolderTypes, AreReadByWhatTheEngineIsBuiltWithAndNamedInTheHelp) {
  const std::string script = ReadSource("converter/engine/build-ffmpeg");
  const std::set<std::string> demuxers = EngineEnables(script, "demuxers");
  const std::set<std::string> decoders = EngineEnables(script, "decoders");
  ASSERT_TRUE(demuxers.count("mov") && decoders.count("mjpeg")) << "the script's lists were not found";
  std::string help = ReadSource("help/formats.html");
  std::transform(help.begin(), help.end(), help.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
  std::set<std::wstring> seen;
  for (const FolderType& type : FolderTypes()) {
    const std::string extension = Narrow(type.extension);
    EXPECT_TRUE(seen.insert(std::to_wstring(type.mode) + type.extension).second) << extension << " twice";
    EXPECT_NE(help.find("." + extension + "<"), std::string::npos) << extension << " is not in the help";
    if (!type.demuxer) continue;
    EXPECT_TRUE(demuxers.count(type.demuxer)) << extension << ": the engine has no " << type.demuxer << " reader";
    if (type.decoder) {
      EXPECT_TRUE(decoders.count(type.decoder)) << extension << ": no " << type.decoder << " decoder";
    }
  }
}

TEST(FolderTypes, TakeEveryTypeTheOpenDialogsOfferAndWhatPhonesAndCamerasWrite) {
  const struct {
    int mode;
    const wchar_t* path;
    bool taken;
  } cases[] = {
      // The Open dialogs' types, those refused with a reason among them.
      {kModeMedia, L"a.MPG", true}, {kModeMedia, L"a.vob", true}, {kModeMedia, L"a.wma", true},
      {kModeMedia, L"a.yuv", true}, {kModeMedia, L"a.cda", true}, {kModeImage, L"a.cut", true},
      {kModeImage, L"a.koa", true}, {kModeImage, L"a.pcd", true}, {kModeImage, L"a.xpm", true},
      // What the dialogs reach through "All files".
      {kModeMedia, L"\u00E9t\u00E9.aiff", true}, {kModeMedia, L"a.caf", true}, {kModeMedia, L"a.3gp", true},
      {kModeMedia, L"a.amr", true}, {kModeMedia, L"a.m4b", true}, {kModeMedia, L"a.mka", true},
      {kModeMedia, L"a.MTS", true}, {kModeMedia, L"a.m2ts", true}, {kModeMedia, L"a.ts", true},
      {kModeMedia, L"a.flv", true}, {kModeImage, L"a.jpeg", true}, {kModeImage, L"a.jpe", true},
      {kModeImage, L"a.JFIF", true}, {kModeImage, L"a.tif", true}, {kModeImage, L"a.heic", true},
      // Each mode keeps to its own kind, and to media.
      {kModeMedia, L"a.jpg", false}, {kModeImage, L"a.mp3", false}, {kModeMedia, L"a.txt", false},
      {kModeImage, L"a.nfo", false}, {kModeMedia, L"README", false}, {kModeImage, L"a.", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HasExtension(c.path, InputExtensions(c.mode)), c.taken) << Narrow(c.path) << " in mode " << c.mode;
}

}  // namespace
