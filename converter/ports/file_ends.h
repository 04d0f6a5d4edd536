// What the library reads of a file it checks: its size and its two ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The first and last bytes of a file (each at most kFileEndBytes), and its size.
struct FileEnds {
  std::uint64_t size = 0;
  std::vector<std::uint8_t> head;
  std::vector<std::uint8_t> tail;
};

inline constexpr std::size_t kFileEndBytes = 64 * 1024;
