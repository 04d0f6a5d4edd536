#include "path_parts.h"

#include "case_fold.h"

namespace {

// "C:" alone, which names that drive's current folder.
bool IsBareDrive(const std::wstring& folder) { return folder.size() == 2 && folder[1] == L':'; }

// The system reads "/" in a path as "\".
bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Where the last part begins: after the last separator, or after "C:" in "C:name".
std::size_t LastPartStart(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash != std::wstring::npos) return slash + 1;
  return path.size() >= 2 && path[1] == L':' ? 2 : 0;
}

}  // namespace

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t start = LastPartStart(path);
  // The backslash before the last part goes, but a root keeps its own: "\" of the current drive,
  // "C:\", and the "\\" that begins a network path.
  const bool separator = start > 0 && IsSeparator(path[start - 1]);
  const bool root = start == 1 || (start == 2 && IsSeparator(path[0])) || (start == 3 && path[1] == L':');
  return path.substr(0, separator && !root ? start - 1 : start);
}

std::wstring LastPart(const std::wstring& path) { return path.substr(LastPartStart(path)); }

std::wstring NameWithoutExtension(const std::wstring& path) {
  std::wstring name = LastPart(path);
  const std::size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  return name;
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty() || IsSeparator(folder.back()) || IsBareDrive(folder)) return folder + name;
  return folder + L"\\" + name;
}

bool SamePath(const std::wstring& a, const std::wstring& b) { return EqualFolded(a, b); }

std::wstring TrimmedAsTheSystemDoes(const std::wstring& path) {
  const std::wstring unblanked = path.substr(0, path.find_last_not_of(L' ') + 1);
  const std::wstring last = LastPart(unblanked);
  if (last == L"." || last == L"..") return unblanked;
  return path.substr(0, path.find_last_not_of(L" .") + 1);
}
