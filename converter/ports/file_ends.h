// What the library reads of a file it checks: its size and its two ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The first and last bytes of a file (the head as many as asked for, the tail at most
// kFileEndBytes), and its size.
struct FileEnds {
  std::uint64_t size = 0;
  std::vector<std::uint8_t> head;
  std::vector<std::uint8_t> tail;
};

inline constexpr std::size_t kFileEndBytes = 64 * 1024;

// A file's ends, or the system's error code (a Windows error number) when they cannot be read.
struct FileEndsRead {
  std::optional<FileEnds> ends;
  std::uint32_t error = 0;
};
