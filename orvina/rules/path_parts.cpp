#include "path_parts.h"

#include "case_fold.h"

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.rfind(L'\\');
  if (slash == std::wstring::npos) return {};
  const bool driveRoot = slash == 2 && path[1] == L':';
  return path.substr(0, driveRoot ? slash + 1 : slash);
}

std::wstring LastPart(const std::wstring& path) {
  const std::size_t slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring NameWithoutExtension(const std::wstring& path) {
  std::wstring name = LastPart(path);
  const std::size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  return name;
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty() || folder.back() == L'\\') return folder + name;
  return folder + L"\\" + name;
}

bool SamePath(const std::wstring& a, const std::wstring& b) { return EqualFolded(a, b); }
