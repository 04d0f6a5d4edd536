#include "orvina/rules/path_parts.h"

#include <gtest/gtest.h>

namespace {

TEST(PathParts, FolderAndLastPartAsWindowsReadsThem) {
  const struct {
    const wchar_t* path;
    const wchar_t* folder;
    const wchar_t* last;
  } cases[] = {
      {L"C:\\Music\\a.wav", L"C:\\Music", L"a.wav"},
      {L"D:\\Track*", L"D:\\", L"Track*"},
      // The root of the current drive, not the current folder.
      {L"\\*.wav", L"\\", L"*.wav"},
      // The current folder of drive C, not its root.
      {L"C:*.wav", L"C:", L"*.wav"},
      {L"*.wav", L"", L"*.wav"},
      {L"\\\\server\\share\\a.wav", L"\\\\server\\share", L"a.wav"},
      // A network path without its server names no folder of the current drive.
      {L"\\\\*", L"\\\\", L"*"},
      // "/" is a separator to the system, alone or mixed with backslashes.
      {L"C:/Music/a.wav", L"C:/Music", L"a.wav"},
      {L"/\\*", L"/\\", L"*"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(LastPart(c.path), c.last) << c.path;
  }
}

TEST(PathParts, JoinKeepsTheFolderItWasGiven) {
  EXPECT_EQ(JoinPath(L"C:\\Music", L"a.wav"), L"C:\\Music\\a.wav");
  EXPECT_EQ(JoinPath(L"C:\\", L"a.wav"), L"C:\\a.wav");
  EXPECT_EQ(JoinPath(L"\\", L"a.wav"), L"\\a.wav");
  EXPECT_EQ(JoinPath(L"C:", L"a.wav"), L"C:a.wav");
  EXPECT_EQ(JoinPath(L"", L"a.wav"), L"a.wav");
  EXPECT_EQ(JoinPath(L"C:/Music/", L"a.wav"), L"C:/Music/a.wav");
}

TEST(PathParts, TypedPathsLoseTheBlanksAndDotsTheSystemTakesOff) {
  const struct {
    const wchar_t* typed;
    const wchar_t* trimmed;
  } cases[] = {
      {L"C:\\Out ", L"C:\\Out"},          {L"C:\\Out. . ", L"C:\\Out"},   {L"C:\\Out\\ ", L"C:\\Out\\"},
      {L"C:\\Music\\*.wav  ", L"C:\\Music\\*.wav"},
      {L"C:\\Music\\.", L"C:\\Music\\."}, {L"C:\\Music\\.. ", L"C:\\Music\\.."},  // a folder, not a name
      {L"  ", L""},                          {L"C:\\a b.wav", L"C:\\a b.wav"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimmedAsTheSystemDoes(c.typed), c.trimmed) << c.typed;
}

}  // namespace
