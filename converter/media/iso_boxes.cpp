#include "converter/media/iso_boxes.h"

namespace iso_boxes {

std::vector<Box> Boxes(Reader range) {
  std::vector<Box> boxes;
  while (range.Left() >= 8) {
    const std::uint8_t* start = range.At();
    std::uint64_t size = range.U32();
    const std::uint32_t type = range.U32();
    std::size_t header = 8;
    if (size == 1) {
      size = range.Read(8);
      header = 16;
    } else if (size == 0) {
      size = header + range.Left();
    }
    if (range.Failed() || size < header || size - header > range.Left()) break;
    const std::size_t body = static_cast<std::size_t>(size - header);
    boxes.push_back({type, Reader(start + header, start + header + body)});
    range.Skip(body);
  }
  return boxes;
}

const Box* Find(const std::vector<Box>& boxes, std::uint32_t type) {
  for (const Box& box : boxes)
    if (box.type == type) return &box;
  return nullptr;
}

std::pair<int, std::uint32_t> FullBox(Reader& body) {
  const int version = static_cast<int>(body.U8());
  const std::uint32_t flags = static_cast<std::uint32_t>(body.Read(3));
  return {version, flags};
}

}  // namespace iso_boxes
