#include "converter/job/output_check.h"

#include <algorithm>
#include <cstring>

namespace {

using Bytes = std::vector<std::uint8_t>;

bool At(const Bytes& bytes, std::size_t offset, const char* text) {
  const std::size_t length = std::strlen(text);
  return offset + length <= bytes.size() && std::memcmp(bytes.data() + offset, text, length) == 0;
}

bool AtBytes(const Bytes& bytes, std::size_t offset, std::initializer_list<std::uint8_t> expected) {
  return offset + expected.size() <= bytes.size() &&
         std::equal(expected.begin(), expected.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::uint64_t Little(const Bytes& bytes, std::size_t offset, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[offset + static_cast<std::size_t>(i)];
  return value;
}

std::uint32_t Big32(const Bytes& bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} << 24 | std::uint32_t{bytes[offset + 1]} << 16 |
         std::uint32_t{bytes[offset + 2]} << 8 | bytes[offset + 3];
}

bool IsAudioFrameSync(const Bytes& bytes, std::size_t offset) {
  return offset + 2 <= bytes.size() && bytes[offset] == 0xFF && (bytes[offset + 1] & 0xE0) == 0xE0;
}

// The RIFF size is written last, when the file is closed; until then it holds a placeholder.
bool WholeRiff(const FileEnds& file, const char* form) {
  if (!At(file.head, 0, "RIFF") || !At(file.head, 8, form)) return false;
  const std::uint64_t riffEnd = Little(file.head, 4, 4) + 8;
  // A large AVI goes on in further RIFF chunks after the first, which stays near 1 GiB.
  constexpr std::uint64_t kFirstRiffLimit = 1ull << 30;
  if (std::strcmp(form, "AVI ") == 0 && file.size > kFirstRiffLimit) return riffEnd <= file.size && riffEnd > 8;
  return riffEnd == file.size;
}

// An ID3v2 tag, then a first frame whose "Info" or "Xing" record holds the length of the audio,
// counted when the file was closed.
bool WholeMp3(const FileEnds& file) {
  std::size_t audio = 0;
  if (At(file.head, 0, "ID3") && file.head.size() >= 10)
    audio = 10 + (std::size_t{file.head[6]} << 21 | std::size_t{file.head[7]} << 14 | std::size_t{file.head[8]} << 7 |
                  file.head[9]);
  if (!IsAudioFrameSync(file.head, audio)) return false;
  const std::size_t searchEnd = std::min(file.head.size(), audio + 64);
  for (std::size_t at = audio + 4; at + 16 <= searchEnd; ++at) {
    if (!At(file.head, at, "Info") && !At(file.head, at, "Xing")) continue;
    constexpr std::uint32_t kFramesFlag = 1, kBytesFlag = 2;
    const std::uint32_t flags = Big32(file.head, at + 4);
    if ((flags & kBytesFlag) == 0) return true;
    const std::size_t bytesField = at + 8 + ((flags & kFramesFlag) ? 4 : 0);
    const std::uint64_t audioBytes = Big32(file.head, bytesField);
    const std::uint64_t afterTag = file.size - audio;
    // An ID3v1 tag may close the file.
    const bool id3v1 = file.tail.size() >= 128 && At(file.tail, file.tail.size() - 128, "TAG");
    return audioBytes == afterTag || (id3v1 && audioBytes + 128 == afterTag);
  }
  return true;  // a file without the record: its frames are all there is to see
}

// The header object's file properties hold the file's size, written again when the file is closed.
bool WholeAsf(const FileEnds& file) {
  static const std::initializer_list<std::uint8_t> kHeader = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                                              0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
  static const std::initializer_list<std::uint8_t> kFileProperties = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                                                      0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
  if (!AtBytes(file.head, 0, kHeader) || file.head.size() < 30) return false;
  const std::size_t headerEnd =
      static_cast<std::size_t>(std::min<std::uint64_t>(Little(file.head, 16, 8), file.head.size()));
  for (std::size_t at = 30; at + 48 <= headerEnd; ++at)
    if (AtBytes(file.head, at, kFileProperties)) return Little(file.head, at + 40, 8) == file.size;
  return false;
}

}  // namespace

bool IsWholeFile(const std::wstring& type, const FileEnds& file) {
  if (file.size == 0) return false;
  if (type == L".wav") return WholeRiff(file, "WAVE");
  if (type == L".avi") return WholeRiff(file, "AVI ");
  if (type == L".mp3") return WholeMp3(file);
  if (type == L".mp2") return IsAudioFrameSync(file.head, 0);
  if (type == L".asf") return WholeAsf(file);
  if (type == L".mpg") return AtBytes(file.head, 0, {0x00, 0x00, 0x01, 0xBA});
  if (type == L".jpg")
    return AtBytes(file.head, 0, {0xFF, 0xD8, 0xFF}) && file.tail.size() >= 2 &&
           AtBytes(file.tail, file.tail.size() - 2, {0xFF, 0xD9});
  return true;
}
