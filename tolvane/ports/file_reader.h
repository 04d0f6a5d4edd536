// Reading the kernel, firmware and bad-pixel files; relative paths go from the current folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class OpenedFile {
 public:
  virtual ~OpenedFile() = default;
  virtual std::uint64_t Size() const = 0;
  // Reads exactly size bytes from the start; false when fewer came.
  virtual bool ReadAll(std::uint8_t* into, std::uint64_t size) = 0;
};

class FileReader {
 public:
  virtual ~FileReader() = default;
  // Opens for reading, sharing read and write, existing files only; null on failure.
  virtual std::unique_ptr<OpenedFile> Open(const std::wstring& path) = 0;
};
