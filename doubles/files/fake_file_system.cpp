/*
 * Keeps files and folders in one map, keyed by full paths with aliases replaced and letters
 * folded. A lookup runs its path through FullPath, Canonical and Key, so different spellings reach
 * the same entry. Add also lists the name under its folder, and FilesIn checks that list against
 * the map. Aliases should be added before the files under their spelling, since entries already
 * stored there are no longer found.
 */
#include "doubles/files/fake_file_system.h"

#include <algorithm>

#include "orvina/rules/case_fold.h"
#include "orvina/rules/explorer_order.h"
#include "orvina/rules/path_parts.h"

namespace {

const std::wstring kCurrentFolder = L"C:\\cwd";

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// A drive root keeps its backslash because FullPath writes it that way, and the keys must match.
std::wstring WithoutTrailingBackslash(std::wstring path) {
  const bool driveRoot = path.size() == 3 && path[1] == L':';
  if (!driveRoot && path.size() > 1 && path.back() == L'\\') path.pop_back();
  return path;
}

}  // namespace

// Works on the text alone and does not ask whether the path exists. It splits off a root that ".."
// can't climb above, resolves the parts after it and joins them again.
std::wstring FakeFileSystem::FullPath(const std::wstring& typed) {
  std::wstring path = typed;
  std::replace(path.begin(), path.end(), L'/', L'\\');
  if (path.empty()) return {};
  // The root, and the rest read from it.
  std::wstring root, rest;
  // The root of a network path is server and share: "\\server\music\a" splits into
  // "\\server\music" and "\a".
  if (path.rfind(L"\\\\", 0) == 0) {
    const std::size_t server = path.find(L'\\', 2);
    const std::size_t share = server == std::wstring::npos ? server : path.find(L'\\', server + 1);
    root = path.substr(0, share);
    rest = share == std::wstring::npos ? L"" : path.substr(share);
  } else if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == L':') {
    // Only C: has a current folder here: "C:a.wav" becomes "C:\cwd\a.wav", while "D:a.wav" becomes
    // "D:\a.wav".
    const bool current = FoldCase(path[0]) == L'C';
    const bool absolute = path.size() > 2 && path[2] == L'\\';
    root = path.substr(0, 2);
    rest = absolute ? path.substr(2) : (current ? kCurrentFolder.substr(2) : L"") + L"\\" + path.substr(2);
  } else if (path[0] == L'\\') {
    root = L"C:";
    rest = path;
  } else {
    root = L"C:";
    rest = kCurrentFolder.substr(2) + L"\\" + path;
  }
  std::vector<std::wstring> parts;
  // Empty parts from doubled or trailing backslashes are skipped, and ".." at the root does
  // nothing: "\cwd\..\..\a" leaves just "a".
  for (std::size_t start = 0; start <= rest.size();) {
    const std::size_t end = std::min(rest.find(L'\\', start), rest.size());
    const std::wstring part = rest.substr(start, end - start);
    if (part == L"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != L".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  // The system drops the blanks and dots a name ends in.
  if (!parts.empty()) {
    std::wstring& last = parts.back();
    while (!last.empty() && (last.back() == L' ' || last.back() == L'.')) last.pop_back();
    // A name of nothing but blanks and dots, such as "...", vanishes and leaves its folder.
    if (last.empty()) parts.pop_back();
  }
  std::wstring full = root;
  for (const std::wstring& part : parts) full += L"\\" + part;
  // A bare drive gets its backslash back, "C:" to "C:\", but a share root stays without one.
  return parts.empty() && root.size() == 2 && root[1] == L':' ? full + L"\\" : full;
}

std::wstring FakeFileSystem::Key(const std::wstring& canonical) {
  std::wstring key = canonical;
  for (wchar_t& c : key) c = FoldCase(c);
  return key;
}

std::wstring FakeFileSystem::Canonical(const std::wstring& path) {
  std::wstring full = FullPath(path);
  // An alias may lead to another one; a few steps are enough for any test.
  for (int step = 0; step < 8; ++step) {
    const std::wstring key = Key(full);
    // A match must end at a whole name, so an alias for "C:\Music" leaves "C:\Musical" alone. The
    // first alias added wins. Folding goes letter by letter and keeps the length, so the alias's
    // length also cuts the unfolded path.
    const auto alias = std::find_if(m_aliases.begin(), m_aliases.end(), [&](const auto& a) {
      return key.rfind(a.first, 0) == 0 && (key.size() == a.first.size() || key[a.first.size()] == L'\\');
    });
    if (alias == m_aliases.end()) break;
    full = WithoutTrailingBackslash(alias->second + full.substr(alias->first.size()));
  }
  return full;
}

// Both sides lose the trailing backslash, even a drive root's, so "M:" matches "M:\" and "M:\a"
// alike. The target may itself lie under an alias; Canonical resolves that at lookup.
void FakeFileSystem::AddAlias(const std::wstring& spelling, const std::wstring& target) {
  std::wstring from = Key(FullPath(spelling));
  if (from.size() > 1 && from.back() == L'\\') from.pop_back();
  std::wstring to = FullPath(target);
  if (to.size() > 1 && to.back() == L'\\') to.pop_back();
  m_aliases.emplace_back(from, to);
}

// An existing entry keeps its number and kind. Otherwise missing parents are made first, and the
// recursion ends where FolderOf returns the path itself or nothing.
void FakeFileSystem::Make(const std::wstring& canonical, bool folder) {
  const std::wstring key = Key(canonical);
  if (m_entries.count(key)) return;
  const std::wstring parent = FolderOf(canonical);
  if (parent != canonical && !parent.empty()) Make(parent, true);
  m_entries[key] = Entry{++m_made, folder};
}

void FakeFileSystem::Add(const std::wstring& path, bool hidden) {
  const std::wstring canonical = Canonical(path);
  Make(canonical, false);
  m_folderFiles[Key(FolderOf(canonical))].push_back({LastPart(canonical), hidden});
}

void FakeFileSystem::AddFolder(const std::wstring& folder) { Make(Canonical(folder), true); }

// Takes away just this entry. The name stays in its folder's list, where FilesIn skips it, and
// entries below a removed folder remain.
void FakeFileSystem::Remove(const std::wstring& path) { m_entries.erase(Key(Canonical(path))); }

const FakeFileSystem::Entry* FakeFileSystem::Find(const std::wstring& path) {
  const auto it = m_entries.find(Key(Canonical(path)));
  return it == m_entries.end() ? nullptr : &it->second;
}

std::vector<FolderFile> FakeFileSystem::FilesIn(const std::wstring& folder) {
  const std::wstring canonical = Canonical(folder);
  std::vector<FolderFile> files;
  const auto listed = m_folderFiles.find(Key(canonical));
  if (listed == m_folderFiles.end()) return files;
  for (const FolderFile& file : listed->second)
    if (const Entry* entry = Find(JoinPath(canonical, file.name)); entry && !entry->folder) files.push_back(file);
  return files;
}

bool FakeFileSystem::IsFolder(const std::wstring& path) {
  const Entry* entry = Find(path);
  return entry && entry->folder;
}

bool FakeFileSystem::IsFile(const std::wstring& path) {
  const Entry* entry = Find(path);
  return entry && !entry->folder;
}

std::optional<FileIdentity> FakeFileSystem::Identity(const std::wstring& path) {
  const Entry* entry = Find(path);
  if (!entry) return std::nullopt;
  // The first number is the same for every entry, so the index alone tells files apart. It is not
  // reused: a file removed and added again gets a new identity.
  return FileIdentity{1, entry->index};
}

int FakeFileSystem::CompareNames(const std::wstring& a, const std::wstring& b) { return CompareFolded(a, b); }

bool FakeFileSystem::ListedBefore(const std::wstring& a, const std::wstring& b) { return ExplorerLess(a, b); }
