// Two paths name the same file when the system says they do, not when their text matches: files
// that exist by their identity, and names not yet written by their folder's identity and the name
// as the file system compares names.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "orvina/ports/file_system.h"

// Where a path points, as far as the system can tell.
struct FilePlace {
  std::optional<FileIdentity> file;  // when something exists there
  // The folder by its identity when it exists, by its full path otherwise.
  std::optional<FileIdentity> folder;
  std::wstring folderPath;
  std::wstring name;
};

// Finds places; a folder is looked up once however many paths share it.
class FilePlaces {
 public:
  explicit FilePlaces(FileSystem& files) : m_files(files) {}
  FilePlace Of(const std::wstring& path);
  // One file: the same identity when both exist, otherwise the same folder and name.
  bool Same(const FilePlace& a, const FilePlace& b);
  // An order in which places of one folder and name are equal, whatever exists there.
  int CompareFolderAndName(const FilePlace& a, const FilePlace& b);

 private:
  FileSystem& m_files;
  std::map<std::wstring, std::optional<FileIdentity>> m_folders;
};

bool SameFile(FileSystem& files, const std::wstring& a, const std::wstring& b);
