/*
 * Holds the name rules to fixed tables: the order in which files are listed, the wildcard match
 * and the extensions accepted as input in two modes. Each test calls plain functions on literal
 * names, with no disk and no shared state. Letters outside ASCII are written as escapes, so the
 * tests don't depend on the encoding of the source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orvina/rules/explorer_order.h"
#include "orvina/rules/modes.h"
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

// Compared as whole strings, so order, capitals and repeats count: PNG and TGA stand twice in the
// image list.
TEST(InputTypes, AreTheExtensionsOfTheModesOpenFilter) {
  EXPECT_EQ(InputExtensions(kModeMedia), L"MPG,MPEG,DAT,VOB,AVI,ASF,MOV,MP4,WMV,YUV,MP2,MP3,AC3,M4A,OGG,WAV,WMA,CDA,"
                                         L"WEBM,MKV,M4V,OPUS,FLAC,APE,WV,MPC,TTA,RM,RMVB");
  EXPECT_EQ(InputExtensions(kModeImage),
            L"JPG,TIFF,GIF,PNG,TGA,ICO,MNG,PNG,TGA,RAS,PSD,DDS,CUT,PBM,PPM,PGM,PCX,PNM,XBM,XPM,PCD,KOA,BMP,HEIC,HEIF,AVIF,WEBP");
}

}  // namespace
