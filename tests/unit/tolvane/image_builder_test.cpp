#include "tolvane/rules/image_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each case runs in a fresh folder, as the builder works in the current one.
class ImageBuilder : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    // A parameterized test's name contains a slash, as in OutputFollowsTheFormatTable/Empty, so
    // this path can gain a level; create_directories makes both.
    folder_ = fs::temp_directory_path() / ("image_builder_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }
  void TearDown() override {
    // Leave the folder before deleting it, since Windows refuses to remove a current folder.
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  static void Write(const char* name, const Bytes& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // builder runs.
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::optional<Bytes> Read(const char* name) {
    std::ifstream in(name, std::ios::binary);
    // Keeps a missing file apart from an empty one.
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  std::string Build() {
    ::testing::internal::CaptureStdout();
    BuildConvertedImage();
    return ::testing::internal::GetCapturedStdout();
  }

 private:
  fs::path previous_;
  fs::path folder_;
};

Bytes Pattern(std::size_t size) {
  Bytes bytes(size);
  // The i / 256 term makes neighbouring 256-byte blocks differ. Without it the block at 0x1FF00
  // would equal the first one, and a missing head copy would go unnoticed; with it, that block
  // starts with 0xFF instead of 0.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  return bytes;
}

// The output as its format defines it: source bytes 0..0x1FEFF, then source bytes 0..0xFF,
// with whatever a short source does not reach left at the fill value.
Bytes Expected(const Bytes& source) {
  // With a 255-byte source, byte 255 and the very last byte both keep the fill value.
  Bytes out(kConvertedImageSize, kImageFill);
  for (std::size_t i = 0; i < kImageBodySize && i < source.size(); ++i) out[i] = source[i];
  for (std::size_t i = 0; i < kImageHeadSize && i < source.size(); ++i) out[kImageBodySize + i] = source[i];
  return out;
}

struct SourceCase {
  const char* name;
  std::size_t size;
};

class SourceSizes : public ImageBuilder, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(SourceSizes, OutputFollowsTheFormatTable) {
  const Bytes source = Pattern(GetParam().size);
  Write("VANT704.BIN", source);
  EXPECT_EQ(Build(), "");
  const auto output = Read("FiKMV4410.bin");
  ASSERT_TRUE(output);
  ASSERT_EQ(output->size(), kConvertedImageSize);
  EXPECT_EQ(*output, Expected(source));
}

// The sizes sit on either side of the 256-byte head, at the end of the body, at the full output
// size and beyond it, where the surplus must be ignored.
INSTANTIATE_TEST_SUITE_P(
    Sources, SourceSizes,
    ::testing::Values(SourceCase{"Empty", 0}, SourceCase{"Bytes255", 255}, SourceCase{"Bytes256", 256},
                      SourceCase{"Body", 0x1FF00}, SourceCase{"Exact", 0x20000}, SourceCase{"Longer", 0x30123}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageBuilder, ExactSizeSourceHasItsLast256BytesReplacedByItsFirst) {
  Bytes source(kConvertedImageSize, 0x11);
  std::fill(source.begin(), source.begin() + 0x100, 0xA5);
  std::fill(source.end() - 0x100, source.end(), 0x5A);
  Write("VANT704.BIN", source);
  Build();
  Bytes expected = source;
  std::fill(expected.end() - 0x100, expected.end(), 0xA5);
  EXPECT_EQ(Read("FiKMV4410.bin"), expected);
}

// The old file is twice as long as the new one, so a builder that did not truncate would leave a
// tail of 0x33.
TEST_F(ImageBuilder, ReplacesAnEarlierOutputOfAnotherSize) {
  Write("FiKMV4410.bin", Bytes(0x40000, 0x33));
  Write("VANT704.BIN", Pattern(0x1FF00));
  Build();
  EXPECT_EQ(Read("FiKMV4410.bin"), Expected(Pattern(0x1FF00)));
}

// Keeping the earlier output requires that it is not opened for writing, and so emptied, when the
// source is missing.
TEST_F(ImageBuilder, MissingSourceReportsTwiceAndKeepsAnEarlierOutput) {
  const Bytes earlier = Pattern(kConvertedImageSize);
  Write("FiKMV4410.bin", earlier);
  EXPECT_EQ(Build(), "file open fail\nfile open fail\n");
  EXPECT_EQ(Read("FiKMV4410.bin"), earlier);
}

TEST_F(ImageBuilder, MissingSourceCreatesNoOutput) {
  Build();
  EXPECT_FALSE(fs::exists("FiKMV4410.bin"));
}

TEST_F(ImageBuilder, UnwritableOutputIsReportedOnce) {
  Write("VANT704.BIN", Pattern(0x20000));
  fs::create_directory("FiKMV4410.bin");  // cannot be opened as a file, not even by root
  EXPECT_EQ(Build(), "file open fail\n");
  EXPECT_TRUE(fs::is_directory("FiKMV4410.bin"));
}

}  // namespace
