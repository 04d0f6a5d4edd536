// Several paths in one box, each in quotes, as the file dialog shows several chosen files.
#pragma once

#include <string>
#include <vector>

// "\"C:\a.wav\" \"C:\b.wav\""
std::wstring QuotedList(const std::vector<std::wstring>& paths);

struct QuotedPaths {
  // The text between each pair of quotes; text outside quotes is ignored, as a quote cannot occur
  // in a name.
  std::vector<std::wstring> paths;
  // What follows a quote that is never closed; empty when every quote is.
  std::wstring unclosed;
};
QuotedPaths ReadQuoted(const std::wstring& box);
