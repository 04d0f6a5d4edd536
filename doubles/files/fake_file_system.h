// Folders and files made up by a test or a benchmark, and the other spellings the system knows
// for them: another drive letter, a mapped drive's share, a short (8.3) name. Paths are read as
// the system reads them, from the current folder C:\cwd.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "orvina/ports/file_system.h"

class FakeFileSystem : public FileSystem {
 public:
  // "C:\Music\a.wav" makes the file and every folder above it.
  void Add(const std::wstring& path, bool hidden = false);
  void AddFolder(const std::wstring& folder);
  void Remove(const std::wstring& path);
  // Every path under spelling names what the same path under target names: "M:\" for
  // "\\server\music", "C:\Music\LONGFO~1" for "C:\Music\Long folder".
  void AddAlias(const std::wstring& spelling, const std::wstring& target);

  std::vector<FolderFile> FilesIn(const std::wstring& folder) override;
  bool IsFolder(const std::wstring& path) override;
  bool IsFile(const std::wstring& path) override;
  std::wstring FullPath(const std::wstring& path) override;
  std::optional<FileIdentity> Identity(const std::wstring& path) override;
  int CompareNames(const std::wstring& a, const std::wstring& b) override;
  bool ListedBefore(const std::wstring& a, const std::wstring& b) override;

 private:
  struct Entry {
    std::uint64_t index;
    bool folder;
  };
  // The full path with every alias replaced by what it stands for.
  std::wstring Canonical(const std::wstring& path);
  // Under which the entry of a canonical path is kept: its letters folded.
  static std::wstring Key(const std::wstring& canonical);
  const Entry* Find(const std::wstring& path);
  void Make(const std::wstring& canonical, bool folder);

  std::map<std::wstring, Entry> m_entries;
  std::map<std::wstring, std::vector<FolderFile>> m_folderFiles;
  // Folded full spellings without a trailing backslash, and what they stand for.
  std::vector<std::pair<std::wstring, std::wstring>> m_aliases;
  std::uint64_t m_made = 0;
};
