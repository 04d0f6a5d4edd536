/*
 * Joins paths into one quoted text and takes such a text apart again.
 */
#include "quoted_list.h"

std::wstring QuotedList(const std::vector<std::wstring>& paths) {
  std::wstring list;
  for (const std::wstring& path : paths) list += (list.empty() ? L"\"" : L" \"") + path + L"\"";
  return list;
}

QuotedPaths ReadQuoted(const std::wstring& box) {
  QuotedPaths read;
  std::size_t open = box.find(L'"');
  while (open != std::wstring::npos) {
    const std::size_t close = box.find(L'"', open + 1);
    if (close == std::wstring::npos) {
      read.unclosed = box.substr(open + 1);
      break;
    }
    // An empty pair of quotes adds no path.
    if (close > open + 1) read.paths.push_back(box.substr(open + 1, close - open - 1));
    // Starts past the closing quote, so it isn't taken for the next opening one.
    open = box.find(L'"', close + 1);
  }
  return read;
}
