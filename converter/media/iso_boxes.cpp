/*
 * Walks box headers in a byte range. Boxes keeps the boxes that lie wholly inside it, while EndOf
 * needs just the header of the one sought. Both work on a copy of the reader; FullBox moves the
 * caller's own.
 */
#include "converter/media/iso_boxes.h"

namespace iso_boxes {

std::vector<Box> Boxes(Reader range) {
  std::vector<Box> boxes;
  while (range.Left() >= 8) {
    const std::uint8_t* start = range.At();
    std::uint64_t size = range.U32();
    const std::uint32_t type = range.U32();
    std::size_t header = 8;
    // Size 1 means the real size follows the type in eight bytes; size 0 means the box runs to the
    // range's end.
    if (size == 1) {
      size = range.Read(8);
      header = 16;
    } else if (size == 0) {
      size = header + range.Left();
    }
    // A size below the header's would wrap in the subtraction.
    if (range.Failed() || size < header || size - header > range.Left()) break;
    const std::size_t body = static_cast<std::size_t>(size - header);
    boxes.push_back({type, Reader(start + header, start + header + body)});
    range.Skip(body);
  }
  return boxes;
}

// The result points into boxes, so it lasts as long as that vector is unchanged.
const Box* Find(const std::vector<Box>& boxes, std::uint32_t type) {
  for (const Box& box : boxes)
    if (box.type == type) return &box;
  return nullptr;
}

std::optional<std::uint64_t> EndOf(Reader range, std::uint32_t type) {
  std::uint64_t at = 0;
  while (range.Left() >= 8) {
    std::uint64_t size = range.U32();
    const std::uint32_t found = range.U32();
    std::uint64_t header = 8;
    if (size == 1) size = range.Read(8), header = 16;
    if (range.Failed() || size < header) return std::nullopt;
    if (found == type) return at + size;
    if (size - header > range.Left()) return std::nullopt;
    range.Skip(static_cast<std::size_t>(size - header));
    at += size;
  }
  return std::nullopt;
}

std::pair<int, std::uint32_t> FullBox(Reader& body) {
  const int version = static_cast<int>(body.U8());
  const std::uint32_t flags = static_cast<std::uint32_t>(body.Read(3));
  return {version, flags};
}

}  // namespace iso_boxes
