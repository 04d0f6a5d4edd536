// What expanding a pattern or a folder and checking a batch's outputs need from the file system.
#pragma once

#include <string>
#include <vector>

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The names of the files directly in the folder, not of its subfolders; empty when it cannot be read.
  virtual std::vector<std::wstring> FileNames(const std::wstring& folder) = 0;
  virtual bool IsFolder(const std::wstring& path) = 0;
  virtual bool IsFile(const std::wstring& path) = 0;
};
