/*
 * Checks how the channel count is read from the first bytes of a WAV file. Small RIFF files are
 * put together from chunks, some are cut short, and WavChannelCount must give the count or
 * nothing, without reading past the bytes it has.
 */
#include "converter/media/wav_header.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// The size field leaves out the pad byte: "abc" is stored with size 3 and takes four bytes.
std::string Chunk(const std::string& tag, const std::string& body) {
  return tag + Le32(static_cast<std::uint32_t>(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// The tag and the channel count take four bytes; twelve zeros fill the body up to the 16 of a
// plain format chunk.
std::string Format(int formatTag, int channels) {
  std::string body = {static_cast<char>(formatTag), static_cast<char>(formatTag >> 8), static_cast<char>(channels),
                      static_cast<char>(channels >> 8)};
  return Chunk("fmt ", body + std::string(12, '\0'));
}

std::vector<std::uint8_t> RiffBytes(const std::string& form, const std::string& chunks) {
  // The RIFF size counts the form's four letters and the chunks, not the eight bytes before them.
  const std::string file = "RIFF" + Le32(static_cast<std::uint32_t>(4 + chunks.size())) + form + chunks;
  return {file.begin(), file.end()};
}

std::vector<std::uint8_t> CutTo(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// The file's header takes 12 bytes and a chunk's header 8. A cut at 30 therefore leaves 10 of the
// LIST chunk's 40 bytes, and a cut at 21 leaves one byte of the format chunk.
TEST(WavChannelCount, ReadsTheFormatChunkWhereverItIs) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> head;
    std::optional<int> channels;
  } cases[] = {
      {"mono PCM", RiffBytes("WAVE", Format(1, 1) + Chunk("data", "ab")), 1},
      {"stereo PCM", RiffBytes("WAVE", Format(1, 2) + Chunk("data", "ab")), 2},
      {"six channels, extensible", RiffBytes("WAVE", Format(0xFFFE, 6)), 6},
      {"after an odd-sized chunk and its pad byte", RiffBytes("WAVE", Chunk("LIST", "abc") + Format(1, 1)), 1},
      {"no channels", RiffBytes("WAVE", Format(1, 0)), std::nullopt},
      {"no format chunk", RiffBytes("WAVE", Chunk("data", "abcd")), std::nullopt},
      {"an AVI file", RiffBytes("AVI ", Format(1, 1)), std::nullopt},
      {"a chunk running past what was read", CutTo(RiffBytes("WAVE", Chunk("LIST", std::string(40, 'x')) + Format(1, 1)), 30),
       std::nullopt},
      {"a format chunk cut short", CutTo(RiffBytes("WAVE", Format(1, 1)), 21), std::nullopt},
      {"too short to be RIFF", {'R', 'I', 'F', 'F'}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(WavChannelCount(c.head), c.channels) << c.what;
}

}  // namespace
