/*
 * Checks the rules that complete or take apart a path as text: adding or testing an extension, the
 * CD track suffix, the help file's place and the program's name. The tests are independent and
 * touch no disk.
 */
#include "orvina/rules/path_rules.h"

#include <gtest/gtest.h>

namespace {

struct ExtensionCase {
  const wchar_t* path;
  const wchar_t* extension;
  const wchar_t* completed;
};

// Only the wanted extension counts as present, so "photo.jpeg" still gets ".jpg", and a trailing
// dot stays, giving "photo..jpg".
TEST(WithExtension, AppendsTheExtensionUnlessThePathEndsInIt) {
  const ExtensionCase cases[] = {
      {L"C:\\out\\photo", L"jpg", L"C:\\out\\photo.jpg"},
      {L"C:\\out\\photo.JPG", L"jpg", L"C:\\out\\photo.JPG"},
      {L"C:\\out\\photo.jpeg", L"jpg", L"C:\\out\\photo.jpeg.jpg"},
      {L"C:\\out\\photo.", L"jpg", L"C:\\out\\photo..jpg"},
      {L"C:\\out\\song", L"mp3", L"C:\\out\\song.mp3"},
      {L"C:\\out\\song.Mp3", L"mp3", L"C:\\out\\song.Mp3"},
      {L"C:\\out\\song.mp3.wav", L"mp3", L"C:\\out\\song.mp3.wav.mp3"},
      // A dot in a folder name counts when the file name has none.
      {L"C:\\my.mp3\\song", L"mp3", L"C:\\my.mp3\\song.mp3"},
      {L"C:\\my.dir\\song", L"mp3", L"C:\\my.dir\\song.mp3"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithExtension(c.path, c.extension), c.completed) << c.path;
}

// An entry has to match whole: "wa" isn't "wav". "a." has an empty extension, which matches only
// the empty entry after the comma in "mp3,".
TEST(HasExtension, ComparesWithEachEntryOfTheListIgnoringCase) {
  EXPECT_TRUE(HasExtension(L"a.WAV", L"mp3,wav,wma"));
  EXPECT_TRUE(HasExtension(L"a.wma", L"mp3,wav,wma"));
  EXPECT_FALSE(HasExtension(L"a.wa", L"mp3,wav,wma"));
  EXPECT_FALSE(HasExtension(L"a", L"mp3,wav"));
  EXPECT_FALSE(HasExtension(L"a.", L"mp3"));
  EXPECT_TRUE(HasExtension(L"a.", L"mp3,"));
}

// "D:\Track03" is exactly 10 characters long, so in the last case the suffix lands before "x.wav".
TEST(WithCdaSuffix, InsertsAtCharacterTenOrAtTheEnd) {
  EXPECT_EQ(WithCdaSuffix(L"D:\\Track03"), L"D:\\Track03.cda");
  EXPECT_EQ(WithCdaSuffix(L"D:\\Trk3"), L"D:\\Trk3.cda");
  EXPECT_EQ(WithCdaSuffix(L""), L".cda");
  EXPECT_EQ(WithCdaSuffix(L"D:\\Track03x.wav"), L"D:\\Track03.cdax.wav");
}

TEST(HelpFilePath, KeepsTheProgramFolderWithItsBackslash) {
  EXPECT_EQ(HelpFilePath(L"C:\\Program Files\\PMP\\Orvina.exe"), L"C:\\Program Files\\PMP\\Help.chm");
  EXPECT_EQ(HelpFilePath(L"C:\\Orvina.exe"), L"C:\\Help.chm");
  EXPECT_EQ(HelpFilePath(L"Orvina.exe"), L"Help.chm");
}

TEST(ProgramName, IsTheFileNameWithoutExtension) {
  // The dot in the folder "a.b" must not be taken for the start of the extension.
  EXPECT_EQ(ProgramName(L"C:\\a.b\\Orvina.exe"), L"Orvina");
  EXPECT_EQ(ProgramName(L"Orvina"), L"Orvina");
}

}  // namespace
