// An INI file as a table of values, recording which keys were asked for.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tolvane/ports/profile.h"

// Holds values keyed by section and key. The path given to the reads is ignored, so only Opens
// shows which file was wanted.
class FakeProfile : public Profile {
 public:
  bool Opens(const std::wstring& path) override {
    openedPath = path;
    return exists;
  }
  // The key is noted before the lookup, so a read that ends in the fallback is recorded too.
  int32_t ReadInt(const std::wstring&, const wchar_t* section, const wchar_t* key, int32_t fallback) override {
    asked.push_back(std::wstring(section) + L"/" + key);
    auto it = ints.find({section, key});
    return it == ints.end() ? fallback : it->second;
  }
  std::wstring ReadString(const std::wstring&, const wchar_t* section, const wchar_t* key, const wchar_t* fallback,
                          std::size_t capacity) override {
    asked.push_back(std::wstring(section) + L"/" + key);
    auto it = strings.find({section, key});
    std::wstring value = it == strings.end() ? fallback : it->second;
    // Leaves room for a terminator as a fixed buffer would: capacity 4 turns "abcde" into "abc".
    return value.substr(0, capacity - 1);
  }

  bool exists = true;
  std::map<std::pair<std::wstring, std::wstring>, int32_t> ints;
  std::map<std::pair<std::wstring, std::wstring>, std::wstring> strings;
  std::wstring openedPath;
  std::vector<std::wstring> asked;
};
