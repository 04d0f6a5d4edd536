// The file system's folders and files behind FileSystem.
#pragma once

#include "orvina/ports/file_system.h"

class Win32FileSystem : public FileSystem {
 public:
  std::vector<std::wstring> FileNames(const std::wstring& folder) override;
  bool IsFolder(const std::wstring& path) override;
  bool IsFile(const std::wstring& path) override;
};
