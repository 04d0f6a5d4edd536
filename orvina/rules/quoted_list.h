// Several paths in one box, each in quotes, as the file dialog shows several chosen files.
#pragma once

#include <string>
#include <vector>

// "\"C:\a.wav\" \"C:\b.wav\""
std::wstring QuotedList(const std::vector<std::wstring>& paths);
// The text between each pair of quotes; text outside quotes is ignored, as a quote cannot occur in a name.
std::vector<std::wstring> QuotedPaths(const std::wstring& box);
