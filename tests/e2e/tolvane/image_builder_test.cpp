/*
 * Lays input files in the case folder, starts the program and compares the image found there
 * afterwards; the files must be written before Start, because the image is built as the program
 * starts.
 */
#include <vector>

#include "tolvane_session.h"

namespace e2e {
namespace {

using ImageBuilderAtStartUp = TolvaneSession;

std::vector<std::uint8_t> Source(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  // Mixing in the higher offset bits makes the first and last 256 bytes differ: offset 0 holds
  // 0x00, offset 0x1FF00 holds 0xFF.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i ^ (i >> 8));
  return bytes;
}

TEST_F(ImageBuilderAtStartUp, ChipMode2ReplacesTheLast256BytesWithTheFirst) {
  auto source = Source(0x20000);
  folder.WriteBytes(L"VANT704.BIN", source);
  Start("[DevNo]\r\nChipID=2\r\n");
  auto expected = source;
  std::copy(source.begin(), source.begin() + 0x100, expected.end() - 0x100);
  EXPECT_EQ(folder.ReadBytes(L"FiKMV4410.bin"), expected);
}

TEST_F(ImageBuilderAtStartUp, ChipMode2WithoutSourceKeepsAnEarlierImage) {
  const auto earlier = Source(0x20000);
  folder.WriteBytes(L"FiKMV4410.bin", earlier);
  Start("[DevNo]\r\nChipID=2\r\n");
  EXPECT_EQ(folder.ReadBytes(L"FiKMV4410.bin"), earlier);
}

TEST_F(ImageBuilderAtStartUp, OtherChipModesNeverCreateTheImage) {
  folder.WriteBytes(L"VANT704.BIN", Source(0x20000));
  Start("[DevNo]\r\nChipID=6\r\n");
  EXPECT_FALSE(folder.Exists(L"FiKMV4410.bin"));
}

}  // namespace
}  // namespace e2e
