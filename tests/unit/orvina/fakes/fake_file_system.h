// Folders and files made up by the test: a path is a folder when files were put in it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "orvina/ports/file_system.h"
#include "orvina/rules/path_parts.h"

class FakeFileSystem : public FileSystem {
 public:
  // "C:\Music\a.wav" makes the file and its folder.
  void Add(const std::wstring& path) {
    m_folders[Key(FolderOf(path))].push_back(LastPart(path));
    m_files.insert(Key(path));
  }
  void AddFolder(const std::wstring& folder) { m_folders[Key(folder)]; }
  void Remove(const std::wstring& path) { m_files.erase(Key(path)); }

  std::vector<std::wstring> FileNames(const std::wstring& folder) override {
    std::vector<std::wstring> names;
    for (const std::wstring& name : m_folders[Key(folder)])
      if (m_files.count(Key(JoinPath(folder, name)))) names.push_back(name);
    return names;
  }
  bool IsFolder(const std::wstring& path) override { return m_folders.count(Key(path)) > 0; }
  bool IsFile(const std::wstring& path) override { return m_files.count(Key(path)) > 0; }

 private:
  // Windows names are the same in any case; a folder is the same with or without its last backslash.
  static std::wstring Key(std::wstring path) {
    if (path.size() > 3 && path.back() == L'\\') path.pop_back();
    for (wchar_t& c : path) c = static_cast<wchar_t>(towlower(static_cast<wint_t>(c)));
    return path;
  }

  std::map<std::wstring, std::vector<std::wstring>> m_folders;
  std::set<std::wstring> m_files;
};
