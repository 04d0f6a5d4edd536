/*
 * Checks that two paths are judged to be one file by what they lead to and not by their spelling.
 * The fixture builds a fake disk with a few files, an empty folder and three aliases, and one
 * table of path pairs is then run through SameFile against it. Some pairs name files on that disk,
 * others names not yet written, which have to be settled by their folder and the last part of the
 * path.
 */
#include "orvina/rules/same_file.h"

#include <gtest/gtest.h>

#include "doubles/files/fake_file_system.h"
#include "tests/unit/orvina/fakes/events.h"

namespace {

// One disk seen through the spellings Windows and Wine give it.
class OneFile : public ::testing::Test {
 protected:
  // Runs before the test body, so the table can rely on this disk. Names in the table that aren't
  // added here, such as "new.mp3", stand for outputs still to be written.
  void SetUp() override {
    for (const wchar_t* path : {L"C:\\\u0424\u043E\u0442\u043E\\pic.jpg", L"C:\\Music\\\u00C9t\u00E9.wav",
                                L"C:\\Music\\Long folder\\x.wav", L"C:\\\u0395\u03BB\u03BB\u03AC\u03B4\u03B1\\\u03C3\u03C0\u03AF\u03C4\u03B9.wav",
                                L"\\\\server\\music\\Album\\a.mp3", L"C:\\work\\alb\\x-a.mp3"})
      files.Add(path);
    // Holds no file, so it has to be added by itself; it gives a second real folder for the pair
    // with the same name in two places.
    files.AddFolder(L"C:\\Other");
    // The aliases stand for an 8.3 folder name, a mapped network drive and a second drive letter
    // for the same folder.
    files.AddAlias(L"C:\\Music\\LONGFO~1", L"C:\\Music\\Long folder");
    files.AddAlias(L"M:\\", L"\\\\server\\music");
    files.AddAlias(L"Z:\\work", L"C:\\work");
  }
  FakeFileSystem files;
};

// Case is folded letter by letter: a final sigma equals the capital sigma, but one sharp s doesn't
// equal "SS". Accents tell files apart. Equal last parts aren't enough when the folders differ,
// whether both exist or one is missing.
TEST_F(OneFile, IsOneFileHoweverItsPathIsSpelledAndTwoFilesDifferInMoreThanCase) {
  const struct {
    const wchar_t* a;
    const wchar_t* b;
    bool same;
  } cases[] = {
      // Case in Cyrillic, Latin with accents and Greek, for files that exist and names not yet written.
      {L"C:\\\u0424\u043E\u0442\u043E\\pic.jpg", L"C:\\\u0424\u041E\u0422\u041E\\PIC.JPG", true},
      {L"C:\\\u0424\u043E\u0442\u043E\\\u043D\u043E\u0432\u044B\u0439.jpg", L"C:\\\u0444\u043E\u0442\u043E\\\u041D\u041E\u0412\u042B\u0419.JPG", true},
      {L"C:\\Music\\\u00C9t\u00E9.wav", L"c:\\music\\\u00E9t\u00E9.WAV", true},
      {L"C:\\Music\\\u00C9t\u00E9.mp3", L"C:\\Music\\\u00E9T\u00C9.mp3", true},
      {L"C:\\\u0395\u03BB\u03BB\u03AC\u03B4\u03B1\\\u03C3\u03C0\u03AF\u03C4\u03B9.wav", L"C:\\\u0395\u039B\u039B\u0386\u0394\u0391\\\u03A3\u03A0\u038A\u03A4\u0399.WAV", true},
      {L"C:\\Music\\\u03BB\u03AD\u03BE\u03B9\u03C2.mp3", L"C:\\Music\\\u039B\u0388\u039E\u0399\u03A3.mp3", true},  // final sigma
      {L"C:\\Music\\\u00FFes.mp3", L"C:\\Music\\\u0178ES.mp3", true},
      // ".", "..", "/" and a trailing blank or dot are read away.
      {L"C:\\Music\\.\\\u00C9t\u00E9.wav", L"C:\\Music\\\u00C9t\u00E9.wav", true},
      {L"C:\\Music\\Long folder\\..\\\u00C9t\u00E9.wav", L"C:\\Music\\\u00C9t\u00E9.wav", true},
      {L"C:/Music/\u00C9t\u00E9.wav", L"C:\\Music\\\u00C9t\u00E9.wav", true},
      {L"C:\\Music\\\u00C9t\u00E9.wav ", L"C:\\Music\\\u00C9t\u00E9.wav", true},
      {L"C:\\Music\\new.mp3.", L"C:\\Music\\NEW.mp3", true},
      // An 8.3 folder, a mapped drive and its share, Wine's C: and Z: spellings.
      {L"C:\\Music\\LONGFO~1\\x.wav", L"C:\\Music\\Long folder\\X.WAV", true},
      {L"C:\\Music\\LONGFO~1\\new.mp3", L"C:\\Music\\Long folder\\NEW.mp3", true},
      {L"M:\\Album\\a.mp3", L"\\\\server\\music\\Album\\A.MP3", true},
      {L"M:\\Album\\x-b.mp3", L"\\\\SERVER\\Music\\album\\x-b.mp3", true},
      {L"Z:\\work\\alb\\x-a.mp3", L"C:\\work\\alb\\x-a.mp3", true},
      // Not one file.
      {L"C:\\Music\\\u00C9t\u00E9.wav", L"C:\\Music\\Ete.wav", false},
      {L"C:\\\u0424\u043E\u0442\u043E\\pic.jpg", L"C:\\\u0424\u043E\u0442\u043E\\pic.jpeg", false},
      {L"C:\\Music\\\u00C9t\u00E9.mp3", L"C:\\Other\\\u00C9t\u00E9.mp3", false},
      {L"C:\\Music\\Long folder\\x.wav", L"C:\\Music\\x.wav", false},
      {L"M:\\Album\\a.mp3", L"\\\\server\\other\\Album\\a.mp3", false},
      {L"C:\\Music\\stra\u00DFe.mp3", L"C:\\Music\\STRASSE.mp3", false},
      {L"C:\\Missing\\a.mp3", L"C:\\Other\\a.mp3", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameFile(files, c.a, c.b), c.same) << Narrow(c.a) << " | " << Narrow(c.b);
    // The answer must not depend on which path comes first, so each pair is also asked in reverse.
    EXPECT_EQ(SameFile(files, c.b, c.a), c.same) << Narrow(c.b) << " | " << Narrow(c.a);
  }
}

}  // namespace
