/*
 * Steps through the chunks of a RIFF WAVE file's start until the format chunk. Little32 and TagAt
 * read four bytes without a check, so callers must first make sure they are there.
 */
#include "converter/media/wav_header.h"

#include <cstring>

namespace {

std::uint32_t Little32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

bool TagAt(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* tag) {
  return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

}  // namespace

std::optional<int> WavChannelCount(const std::vector<std::uint8_t>& head) {
  if (head.size() < 12 || !TagAt(head, 0, "RIFF") || !TagAt(head, 8, "WAVE")) return std::nullopt;
  // Chunks follow one another, each padded to an even length; "fmt " holds the channels after
  // its two-byte format tag.
  std::size_t at = 12;
  while (at + 8 <= head.size()) {
    const std::uint64_t size = Little32(head, at + 4);
    if (TagAt(head, at, "fmt ")) {
      // The chunk may run past head; its first four bytes, format tag and channels, are enough.
      if (size < 4 || at + 12 > head.size()) return std::nullopt;
      const int channels = head[at + 10] | head[at + 11] << 8;
      return channels > 0 ? std::optional<int>(channels) : std::nullopt;
    }
    // A chunk at 12 with size 5 puts the next at 12 + 8 + 5 + 1 = 26. The 64-bit sum cannot wrap
    // for sizes near 4 GB.
    const std::uint64_t next = at + 8 + size + (size & 1);
    if (next > head.size()) return std::nullopt;
    at = static_cast<std::size_t>(next);
  }
  return std::nullopt;
}
