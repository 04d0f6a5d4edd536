#include "orvina/library/library_paths.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "doubles/files/fake_file_system.h"
#include "tests/unit/orvina/fakes/ascii_codec.h"
#include "tests/unit/orvina/fakes/events.h"
#include "tests/unit/orvina/fakes/fake_file_names.h"
#include "tests/unit/orvina/fakes/utf8_codec.h"

namespace {

// The cases fill these fields by position, so their order matters. The name becomes part of the
// test's name and has to be unique, made of letters and digits.
struct NameCase {
  const char* name;
  bool output;
  std::wstring path;
  // Keyed by the full path of a file or of a folder; a path without an entry has no short form,
  // which is how the refusals are set up.
  std::map<std::wstring, std::wstring> shortNames;
  std::set<std::wstring> existing;
  std::string text;         // what the library gets; empty when refused
  std::wstring written;     // the stand-in the library writes, if any
  std::wstring refusalHas;  // a part of the refusal
};

class NamesForTheLibrary : public ::testing::TestWithParam<NameCase> {};

TEST_P(NamesForTheLibrary, GoAsTheyAreByShortNamesOrAreRefusedSayingWhy) {
  const NameCase& c = GetParam();
  AsciiCodec codec;
  FakeFileNames names;
  names.shortNames = c.shortNames;
  names.existing = c.existing;
  const LibraryPathChoice choice =
      c.output ? OutputForLibrary(c.path, codec, names) : InputForLibrary(c.path, codec, names);
  // A refused case ends here, because there is no path to read the other fields from.
  if (c.text.empty()) {
    EXPECT_FALSE(choice.path.has_value());
    EXPECT_NE(choice.refusal.find(c.refusalHas), std::wstring::npos) << Narrow(choice.refusal);
    return;
  }
  ASSERT_TRUE(choice.path.has_value()) << Narrow(choice.refusal);
  // The user's own path is kept beside the text the library gets, even when the two differ.
  EXPECT_EQ(choice.path->chosen, c.path);
  EXPECT_EQ(choice.path->text, c.text);
  EXPECT_EQ(choice.path->written, c.written);
}

// 3 + 240 = 243 characters, so with the backslash a file name of 15 reaches the limit of 259 bytes
// and one of 16 makes 260.
const std::wstring kLongFolder = L"C:\\" + std::wstring(240, L'd');

INSTANTIATE_TEST_SUITE_P(
    AsciiCodePage, NamesForTheLibrary,
    ::testing::Values(
        NameCase{"PlainName", false, L"C:\\in\\song.wav", {}, {}, "C:\\in\\song.wav", L"", L""},
        NameCase{"AccentedInputByItsShortName",
                 false,
                 L"C:\\Musik\\Caf\u00e9 cr\u00e8me.wav",
                 {{L"C:\\Musik\\Caf\u00e9 cr\u00e8me.wav", L"C:\\Musik\\CAFCRM~1.WAV"}},
                 {},
                 "C:\\Musik\\CAFCRM~1.WAV",
                 L"",
                 L""},
        NameCase{"JapaneseInputByItsShortName",
                 false,
                 L"C:\\\u97F3\u697D\\\u66F2.wav",
                 {{L"C:\\\u97F3\u697D\\\u66F2.wav", L"C:\\A6F2~1\\B1C3~1.WAV"}},
                 {},
                 "C:\\A6F2~1\\B1C3~1.WAV",
                 L"",
                 L""},
        NameCase{"CyrillicOutputAsAStandInInItsFoldersShortName",
                 true,
                 L"C:\\\u041C\u0443\u0437\u044B\u043A\u0430\\\u043F\u0435\u0441\u043D\u044F.mp3",
                 {{L"C:\\\u041C\u0443\u0437\u044B\u043A\u0430", L"C:\\9A4F~1"}},
                 {},
                 "C:\\9A4F~1\\~orvina-out-77-1.mp3",
                 L"C:\\9A4F~1\\~orvina-out-77-1.mp3",
                 L""},
        NameCase{"StandInPassesNamesAlreadyTaken",
                 true,
                 L"C:\\out\\\u043F\u0435\u0441\u043D\u044F",
                 {},
                 {L"C:\\out\\~orvina-out-77-1", L"C:\\out\\~orvina-out-77-2"},
                 "C:\\out\\~orvina-out-77-3",
                 L"C:\\out\\~orvina-out-77-3",
                 L""},
        NameCase{"EmojiWithoutShortNamesNamesTheCharacterWhole",
                 false,
                 L"C:\\in\\\U0001F3B5 \U0001F3B5.wav",
                 {},
                 {},
                 "",
                 L"",
                 L"characters \"\U0001F3B5\" of this path"},
        NameCase{"OutputFolderWithoutAShortNameIsRefused",
                 true,
                 L"C:\\\u97F3\u697D\\out.mp3",
                 {},
                 {},
                 "",
                 L"",
                 L"\"\u97F3\u697D\""},
        NameCase{"AtTheByteLimit", false, kLongFolder + L"\\" + std::wstring(15, L'n'), {}, {},
                 Narrow(kLongFolder + L"\\" + std::wstring(15, L'n')), L"", L""},
        NameCase{"OneByteOverTheLimit", true, kLongFolder + L"\\" + std::wstring(16, L'n'), {}, {}, "", L"",
                 L"takes 260 bytes for the converter, which takes at most 259"},
        NameCase{"ShortNameOverTheLimit",
                 false,
                 kLongFolder + L"\\\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2",
                 {{kLongFolder + L"\\\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2\u66F2",
                   kLongFolder + L"\\" + std::wstring(16, L'S')}},
                 {},
                 "",
                 L"",
                 L"takes 260 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// Under the UTF-8 code page every name is held, but a Cyrillic letter takes two bytes and a CJK one
// three: a path may fit the record only in a shorter form.
TEST(NamesForTheLibraryInUtf8, TryEachFormInTurnAndRefuseOnlyWhenNoneFits) {
  const std::wstring folder = L"C:\\" + std::wstring(100, L'\u0444');  // 203 bytes
  const std::wstring shortFolder = L"C:\\FFFFFF~1";
  const std::wstring longName = std::wstring(20, L'\u66F2') + L".mp3";  // 64 bytes
  const Utf8Codec codec;
  const struct {
    const char* name;
    bool output;
    std::wstring path;
    std::map<std::wstring, std::wstring> shortNames;
    std::string text;  // empty when refused
    bool standIn;
  } cases[] = {
      {"FitsAsTyped", false, folder + L"\\song.wav", {}, *codec.ToAnsi(folder + L"\\song.wav"), false},
      {"InputByItsShortName", false, folder + L"\\" + longName, {{folder + L"\\" + longName, shortFolder + L"\\SONG~1.MP3"}},
       "C:\\FFFFFF~1\\SONG~1.MP3", false},
      {"OutputByItsFoldersShortNameAndItsOwnName", true, folder + L"\\" + std::wstring(60, L'n') + L".mp3",
       {{folder, shortFolder}}, "C:\\FFFFFF~1\\" + std::string(60, 'n') + ".mp3", false},
      {"OutputAsAStandInWhenItsOwnNameIsTooLongStill", true, shortFolder + L"\\" + std::wstring(85, L'\u66F2') + L".mp3",
       {}, "C:\\FFFFFF~1\\~orvina-out-77-1.mp3", true},
      {"InputWithoutAShortFormIsRefused", false, folder + L"\\" + longName, {}, "", false},
  };
  for (const auto& c : cases) {
    FakeFileNames names;
    names.shortNames = c.shortNames;
    const LibraryPathChoice choice = c.output ? OutputForLibrary(c.path, codec, names) : InputForLibrary(c.path, codec, names);
    if (c.text.empty()) {
      EXPECT_FALSE(choice.path.has_value()) << c.name;
      // UTF-8 holds all these characters, so length is the one reason left to refuse.
      EXPECT_TRUE(choice.tooLong) << c.name;
      // 203 for the folder, 1 for the backslash and 64 for the name: the size reported is that of
      // the path as typed.
      EXPECT_NE(choice.refusal.find(L"takes 268 bytes for the converter"), std::wstring::npos) << Narrow(choice.refusal);
      continue;
    }
    ASSERT_TRUE(choice.path.has_value()) << c.name << ": " << Narrow(choice.refusal);
    EXPECT_EQ(choice.path->chosen, c.path) << c.name;
    EXPECT_EQ(choice.path->text, c.text) << c.name;
    EXPECT_EQ(choice.path->written.empty(), !c.standIn) << c.name;
  }
}

// A stand-in hides from the library that the output is the input: the system, not the text, says so.
TEST(AStandInOutput, IsRefusedWhenTheSystemSaysItIsTheInput) {
  const std::wstring photo = L"C:\\\u0424\u043E\u0442\u043E\\\u041F\u0438\u043A.jpg";
  FakeFileSystem files;
  // Only the input is on the disk. The alias lets the file system follow the short folder name
  // back to the same folder, so a path through either spelling reaches this file.
  files.Add(photo);
  files.AddAlias(L"C:\\FOTO~1", L"C:\\\u0424\u043E\u0442\u043E");
  FakeFileNames names;
  // Short forms keep "." as it was typed.
  names.shortNames = {{photo, L"C:\\FOTO~1\\PIK~1.JPG"},
                      {L"C:\\\u0424\u043E\u0442\u043E", L"C:\\FOTO~1"},
                      {L"C:\\\u0444\u043E\u0442\u043E\\.", L"C:\\FOTO~1\\."}};
  AsciiCodec codec;
  // The first output differs from the input only in the case of its name, the second also in the
  // case of the folder and by a "." part. The third is another file in the same folder.
  const struct {
    std::wstring output;
    bool refused;
  } cases[] = {
      {L"C:\\\u0424\u043E\u0442\u043E\\\u041F\u0418\u041A.JPG", true},
      {L"C:\\\u0444\u043E\u0442\u043E\\.\\\u043F\u0438\u043A.jpg", true},
      {L"C:\\\u0424\u043E\u0442\u043E\\\u041F\u0438\u043A 2.jpg", false},
  };
  for (const auto& c : cases) {
    const LibraryJobPaths paths = JobPathsForLibrary(photo, c.output, codec, names, files);
    EXPECT_EQ(paths.refusal, c.refused ? kOutputIsInput : L"") << Narrow(c.output);
    if (!c.refused) {
      EXPECT_FALSE(paths.output.written.empty()) << "the output went by a stand-in";
    }
  }
}

}  // namespace
