// The boxes of an ISO base media file (HEIF photos are such files): each a size and a type, then
// its body, read only within the bytes given.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace iso_boxes {

// Big-endian fields of a byte range; reading past its end leaves it failed and gives zeros.
class Reader {
 public:
  Reader(const std::uint8_t* begin, const std::uint8_t* end) : m_at(begin), m_end(end) {}
  std::uint64_t Read(int bytes) {
    if (m_failed || bytes < 0 || Left() < static_cast<std::size_t>(bytes)) {
      m_failed = true;
      return 0;
    }
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | *m_at++;
    return value;
  }
  std::uint32_t U8() { return static_cast<std::uint32_t>(Read(1)); }
  std::uint32_t U16() { return static_cast<std::uint32_t>(Read(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Read(4)); }
  void Skip(std::size_t bytes) {
    if (Left() < bytes) m_failed = true;
    m_at += std::min(bytes, Left());
  }
  // Skips a NUL-terminated string.
  void SkipString() {
    while (!m_failed && Read(1) != 0) {
    }
  }
  std::size_t Left() const { return static_cast<std::size_t>(m_end - m_at); }
  const std::uint8_t* At() const { return m_at; }
  bool Failed() const { return m_failed; }

 private:
  const std::uint8_t* m_at;
  const std::uint8_t* m_end;
  bool m_failed = false;
};

struct Box {
  std::uint32_t type = 0;
  Reader body{nullptr, nullptr};
};

constexpr std::uint32_t Tag(const char (&name)[5]) {
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(name[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(name[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(name[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(name[3]));
}

// The boxes one after another in a range; nothing once one does not fit.
std::vector<Box> Boxes(Reader range);
const Box* Find(const std::vector<Box>& boxes, std::uint32_t type);
// Where the first box of that type ends, counted from the range's start, when the boxes before it
// lie within the range (its own body may run past it).
std::optional<std::uint64_t> EndOf(Reader range, std::uint32_t type);
// A full box's version and flags, read from the start of its body.
std::pair<int, std::uint32_t> FullBox(Reader& body);

}  // namespace iso_boxes
