/*
 * Checks command line building by a round trip: BuildCommandLine joins a program and its
 * arguments, and SplitLikeTheRuntime takes the line apart again as the started process would. The
 * remaining tests pin the exact quoted text and the prefix that FileArgument puts before a name.
 */
#include "converter/engine/command_line.h"

#include <gtest/gtest.h>

namespace {

// The child's side: how the platform's C runtime splits a command line into arguments.
std::vector<std::wstring> SplitLikeTheRuntime(const std::wstring& line) {
  std::vector<std::wstring> arguments;
  std::size_t i = 0;
  // The program's path runs to the closing quote with no escapes.
  if (line[0] == L'"') {
    // A program without a leading quote skips this branch and is read by the loop below.
    const auto end = line.find(L'"', 1);
    arguments.push_back(line.substr(1, end - 1));
    i = end + 1;
  }
  while (i < line.size()) {
    while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) ++i;
    if (i >= line.size()) break;
    std::wstring argument;
    bool quoted = false;
    while (i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t'))) {
      std::size_t backslashes = 0;
      while (i < line.size() && line[i] == L'\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == L'"') {
        // Backslashes pair up only before a quote: three and a quote give one backslash and a
        // literal quote, four give two backslashes and a quote that switches quoting.
        argument.append(backslashes / 2, L'\\');
        if (backslashes % 2) {
          argument += L'"';
        } else if (quoted && i + 1 < line.size() && line[i + 1] == L'"') {
          // A doubled quote inside quotes is one literal quote; quoting stays on.
          argument += L'"';
          ++i;
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        argument.append(backslashes, L'\\');
        // Tested again because the run of backslashes may have ended at a separator, which must
        // end the argument.
        if (i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t'))) argument += line[i++];
      }
    }
    // Pushed even when empty, so that "" survives as an argument.
    arguments.push_back(argument);
  }
  return arguments;
}

TEST(CommandLine, EveryArgumentComesBackUnchanged) {
  const std::vector<std::wstring> arguments = {
      L"-i",
      FileArgument(L"C:\\My Music\\song one.wav"),
      FileArgument(L"C:\\quote\"d\\name.wav"),
      FileArgument(L"C:\\trailing\\"),
      FileArgument(L"C:\\two trailing\\\\"),
      FileArgument(L"-y.wav"),
      L"",
      L"a\\\\b\\\"c",
      L"tab\tand space",
      L"\\\\server\\share\\x.wav",
      L"aformat=channel_layouts=mono|stereo",
      L"\u6837\u672c \u4e00.wav",
  };
  const std::wstring program = L"C:\\Program Files\\Orvina\\ffmpeg.exe";
  auto expected = arguments;
  // The splitter returns the program as its first element.
  expected.insert(expected.begin(), program);
  EXPECT_EQ(SplitLikeTheRuntime(BuildCommandLine(program, arguments)), expected);
}

TEST(CommandLine, QuotesOnlyWhatNeedsIt) {
  const struct {
    std::wstring argument, quoted;
  } cases[] = {
      {L"plain", L"plain"},
      {L"C:\\dir\\file.wav", L"C:\\dir\\file.wav"},
      {L"", L"\"\""},
      {L"with space", L"\"with space\""},
      {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
      {L"C:\\dir with space\\", L"\"C:\\dir with space\\\\\""},
      {L"a\\\"b", L"\"a\\\\\\\"b\""},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteArgument(c.argument), c.quoted) << c.argument.size();
}

TEST(CommandLine, FileNamesCannotBecomeOptions) {
  EXPECT_EQ(FileArgument(L"-codec"), L"file:-codec");
  EXPECT_EQ(FileArgument(L"C:\\a.wav"), L"file:C:\\a.wav");
}

}  // namespace
