// What finding the converter library's forms of a path needs from the file system: short names,
// whether a name is taken, and putting a written file under its chosen name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class FileNames {
 public:
  virtual ~FileNames() = default;
  // An existing file's or folder's path with each part in its short form where the disk keeps one;
  // nothing when it does not exist.
  virtual std::optional<std::wstring> ShortPath(const std::wstring& path) = 0;
  virtual bool Exists(const std::wstring& path) = 0;
  // Puts the file in the other's place in one step, replacing an earlier file there.
  virtual bool Replace(const std::wstring& from, const std::wstring& to) = 0;
  // Deletes a file; false when it is still there.
  virtual bool Remove(const std::wstring& path) = 0;
  virtual std::uint32_t ProcessId() = 0;
};
