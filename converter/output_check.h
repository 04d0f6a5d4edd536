// Whether a file the engine finished is whole: the signature of its type at the start and, where
// the type records its own length, a length that matches the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The first and last bytes of a file (each at most kFileEndBytes), and its size.
struct FileEnds {
  std::uint64_t size = 0;
  std::vector<std::uint8_t> head;
  std::vector<std::uint8_t> tail;
};

inline constexpr std::size_t kFileEndBytes = 64 * 1024;

// type is the output's extension in lower case with its dot (".mp3", ".jpg"); a type not known
// here only has to be non-empty.
bool IsWholeFile(const std::wstring& type, const FileEnds& file);
