// The file system's folders and files behind FileSystem, and its own answers on names: file
// identities, the ordinal comparison that folds case as the file system does, Explorer's order.
#pragma once

#include "orvina/ports/file_system.h"

class Win32FileSystem : public FileSystem {
 public:
  std::vector<FolderFile> FilesIn(const std::wstring& folder) override;
  bool IsFolder(const std::wstring& path) override;
  bool IsFile(const std::wstring& path) override;
  std::wstring FullPath(const std::wstring& path) override;
  std::optional<FileIdentity> Identity(const std::wstring& path) override;
  int CompareNames(const std::wstring& a, const std::wstring& b) override;
  bool ListedBefore(const std::wstring& a, const std::wstring& b) override;
};
