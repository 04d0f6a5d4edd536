// What expanding a pattern or a folder and checking a batch's outputs need from the file system,
// and the file system's own answers to "is this the same file?" and "in which order are names
// listed?".
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the file system knows a file or folder by, however its path is spelled.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

struct FolderFile {
  std::wstring name;
  // Hidden or system: Explorer does not show it.
  bool hidden = false;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The files directly in the folder, not its subfolders; empty when it cannot be read.
  virtual std::vector<FolderFile> FilesIn(const std::wstring& folder) = 0;
  virtual bool IsFolder(const std::wstring& path) = 0;
  virtual bool IsFile(const std::wstring& path) = 0;
  // The path as the system reads it: whole from its root, "." and ".." gone, "/" as "\", trailing
  // blanks and dots off. Empty when it is not a path.
  virtual std::wstring FullPath(const std::wstring& path) = 0;
  // What exists at the path; nothing when nothing does or it cannot be read.
  virtual std::optional<FileIdentity> Identity(const std::wstring& path) = 0;
  // Below 0, 0 or above 0 as the file system orders two names; 0 when, in one folder, they name
  // one file: letter case folded as the file system folds it.
  virtual int CompareNames(const std::wstring& a, const std::wstring& b) = 0;
  // Explorer's order of two names in one folder.
  virtual bool ListedBefore(const std::wstring& a, const std::wstring& b) = 0;
};
