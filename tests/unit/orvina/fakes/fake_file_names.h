// Short names as a disk keeps them; a path it does not list exists only under its own name.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "orvina/ports/file_names.h"

// Answers from maps and lists the test fills, and notes requests to replace or remove without
// touching a disk.
class FakeFileNames : public FileNames {
 public:
  std::optional<std::wstring> ShortPath(const std::wstring& path) override {
    const auto it = shortNames.find(path);
    // An unlisted path comes back unchanged, so nullopt is not among the answers.
    return it == shortNames.end() ? path : it->second;
  }
  bool Exists(const std::wstring& path) override { return existing.count(path) == 1; }
  bool Replace(const std::wstring& from, const std::wstring& to) override {
    replaced.emplace_back(from, to);
    // existing is left alone, so Exists answers the same after a replace.
    return replaces;
  }
  bool Remove(const std::wstring& path) override {
    removed.push_back(path);
    // A refused removal is noted too, but the path goes on existing.
    if (removes) existing.erase(path);
    return removes;
  }
  std::uint32_t ProcessId() override { return 77; }
  std::map<std::wstring, std::wstring> shortNames;
  std::set<std::wstring> existing;
  std::vector<std::pair<std::wstring, std::wstring>> replaced;
  bool replaces = true;
  std::vector<std::wstring> removed;
  bool removes = true;
};
