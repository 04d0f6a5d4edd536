/*
 * Decides whether two paths name one file: Of looks up what the file system knows of each, and
 * Same compares identities, or folder and name when either file has none.
 */
#include "same_file.h"

#include "path_parts.h"

FilePlace FilePlaces::Of(const std::wstring& path) {
  std::wstring full = m_files.FullPath(path);
  if (full.empty()) full = path;
  FilePlace place;
  place.file = m_files.Identity(full);
  place.folderPath = FolderOf(full);
  place.name = LastPart(full);
  // A folder path's identity is asked for once per FilePlaces object, and an empty answer is kept
  // too.
  auto folder = m_folders.find(place.folderPath);
  if (folder == m_folders.end()) folder = m_folders.emplace(place.folderPath, m_files.Identity(place.folderPath)).first;
  place.folder = folder->second;
  return place;
}

int FilePlaces::CompareFolderAndName(const FilePlace& a, const FilePlace& b) {
  // Places whose folder has an identity sort before those without, which keeps the order
  // consistent across a mix.
  if (a.folder.has_value() != b.folder.has_value()) return a.folder.has_value() ? -1 : 1;
  if (a.folder) {
    if (*a.folder != *b.folder) return *a.folder < *b.folder ? -1 : 1;
  } else if (const int folders = m_files.CompareNames(a.folderPath, b.folderPath); folders != 0) {
    return folders;
  }
  return m_files.CompareNames(a.name, b.name);
}

bool FilePlaces::Same(const FilePlace& a, const FilePlace& b) {
  if (a.file && b.file) return *a.file == *b.file;
  return CompareFolderAndName(a, b) == 0;
}

bool SameFile(FileSystem& files, const std::wstring& a, const std::wstring& b) {
  FilePlaces places(files);
  return places.Same(places.Of(a), places.Of(b));
}
