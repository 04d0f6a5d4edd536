// Windows paths for the targets that expand what a user types: valid names, the ways one folder
// is spelled, and how the system resolves a spelling to the folder it names.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "orvina/ports/file_system.h"
#include "orvina/rules/case_fold.h"
#include "orvina/rules/explorer_order.h"

// The current folder of the process; drive C: is the current drive.
inline const std::wstring kCurrentFolder = L"C:\\cwd";

// A name the file system can hold: none of \ / : * ? " < > |, no control character, no trailing
// blank or dot, and not "." or "..".
inline std::wstring FileName(FuzzInput& in) {
  static const wchar_t* const kNames[] = {L"01 Intro.wav", L"2 Two.WAV", L"10 Ten.mp3", L"cover.jpg", L"notes.txt",
                                          L"Track03.wav",  L"a.b.c",     L"É.wav",      L"x"};
  std::wstring name;
  if (in.Byte() % 2 == 0) name = kNames[in.Byte() % std::size(kNames)];
  for (const wchar_t c : in.Text())
    if (c >= 0x20 && std::wstring(L"\\/:*?\"<>|").find(c) == std::wstring::npos) name += c;
  while (!name.empty() && (name.back() == L' ' || name.back() == L'.')) name.pop_back();
  return name.empty() ? L"f" : name;
}

// The folder a path names as the system resolves it, with its letters folded as the program folds
// them: drive-relative and root-relative forms, "." and "..", "/" for "\".
inline std::wstring Resolve(std::wstring path) {
  std::replace(path.begin(), path.end(), L'/', L'\\');
  std::wstring full;
  if (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\') {
    full = path;
  } else if (path.size() >= 2 && path[1] == L':') {
    const std::wstring drive = path.substr(0, 2), rest = path.substr(2);
    const bool current = std::towupper(static_cast<wint_t>(path[0])) == L'C';
    full = !rest.empty() && rest[0] == L'\\' ? drive + rest : (current ? kCurrentFolder : drive) + L"\\" + rest;
  } else if (!path.empty() && path[0] == L'\\') {
    full = L"C:" + path;
  } else {
    full = kCurrentFolder + L"\\" + path;
  }
  // The root ("C:" or "\\server") and the parts below it.
  const bool unc = full.rfind(L"\\\\", 0) == 0;
  std::vector<std::wstring> parts;
  std::size_t start = unc ? 2 : 0;
  for (std::size_t end = full.find(L'\\', start);; end = full.find(L'\\', start)) {
    const std::wstring part = full.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (part == L"..") {
      if (parts.size() > 1) parts.pop_back();
    } else if (!part.empty() && part != L".") {
      parts.push_back(part);
    }
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  std::wstring resolved = unc ? L"\\" : L"";
  for (const std::wstring& part : parts) resolved += (resolved.empty() || resolved == L"\\" ? L"" : L"\\") + part;
  if (parts.size() == 1 && !unc) resolved += L"\\";
  for (wchar_t& c : resolved) c = FoldCase(c);
  return resolved;
}

// The folder that holds what a resolved path names.
inline std::wstring ParentOf(const std::wstring& resolved) {
  const std::size_t slash = resolved.rfind(L'\\');
  const std::wstring parent = resolved.substr(0, slash);
  return parent.size() == 2 && parent[1] == L':' ? parent + L"\\" : parent;
}

// Files in folders, each folder and file known by the place its spellings resolve to.
class ResolvingFileSystem : public FileSystem {
 public:
  void Add(const std::wstring& folder, const std::wstring& name) {
    const std::wstring key = Resolve(folder);
    const std::wstring file = Resolve(folder + L"\\" + name);
    if (m_files.insert(file).second) m_names[key].push_back(name);
  }
  std::vector<FolderFile> FilesIn(const std::wstring& folder) override {
    std::vector<FolderFile> files;
    const auto it = m_names.find(Resolve(folder));
    if (it != m_names.end())
      for (const std::wstring& name : it->second) files.push_back({name, false});
    return files;
  }
  bool IsFolder(const std::wstring& path) override { return m_names.count(Resolve(path)) > 0; }
  bool IsFile(const std::wstring& path) override { return m_files.count(Resolve(path)) > 0; }
  std::wstring FullPath(const std::wstring& path) override { return path; }
  std::optional<FileIdentity> Identity(const std::wstring& path) override {
    const std::wstring resolved = Resolve(path);
    if (!m_files.count(resolved) && !m_names.count(resolved)) return std::nullopt;
    return FileIdentity{1, std::hash<std::wstring>{}(resolved)};
  }
  int CompareNames(const std::wstring& a, const std::wstring& b) override { return CompareFolded(a, b); }
  bool ListedBefore(const std::wstring& a, const std::wstring& b) override { return ExplorerLess(a, b); }
  const std::vector<std::wstring>& NamesIn(const std::wstring& folder) { return m_names[Resolve(folder)]; }

 private:
  std::map<std::wstring, std::vector<std::wstring>> m_names;
  std::set<std::wstring> m_files;
};
