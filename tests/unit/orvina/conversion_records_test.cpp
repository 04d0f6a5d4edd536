/*
 * Checks the functions that build the parameter records for media, image and CD conversion. Each
 * test passes fixed inputs to one Make function and compares the returned record field by field,
 * so no conversion runs. The tests share no state.
 */
#include "orvina/library/conversion_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "doubles/cd/fake_cd_device.h"

namespace {

TEST(MediaParam, PassesThePathsTheRateTextAndEmptyTexts) {
  const char input[] = "C:\\in\\clip.avi";
  const char output[] = "C:\\out\\clip";
  // Rate 0 has to give "16000" too, not "8000" or an empty text.
  for (auto [rate, text] : {std::pair{kRate8K, "8000"}, {kRate16K, "16000"}, {0, "16000"}}) {
    const MediaConversionParam param = MakeMediaParam(input, output, rate);
    // Between C strings EXPECT_EQ compares addresses, so the record must hold the caller's own
    // pointers and the buffers must outlive it.
    EXPECT_EQ(param.inputPath, input);
    EXPECT_EQ(param.outputPath, output);
    for (const char* empty : param.texts1) EXPECT_STREQ(empty, "");
    EXPECT_STREQ(param.sampleRate, text);
    for (const char* empty : param.texts2) EXPECT_STREQ(empty, "");
    EXPECT_EQ(param.option1, 0);
    EXPECT_EQ(param.option2, 0);
  }
}

TEST(ImageParam, FillsEveryFieldFromTheImageInfo) {
  const ImageConversionParam param = MakeImageParam("in.bmp", "out.jpg", ImageInfo{640, 480, 24});
  EXPECT_STREQ(param.inputPath, "in.bmp");
  EXPECT_STREQ(param.outputPath, "out.jpg");
  EXPECT_EQ(param.option0, 0);
  EXPECT_EQ(param.option1, -1);
  EXPECT_EQ(param.option2, -1);
  EXPECT_EQ(param.bytesPerPixelLess1, 2);
  EXPECT_EQ(param.option3, 0);
  EXPECT_EQ(param.quality, 100);
  EXPECT_EQ(param.width, 640);
  EXPECT_EQ(param.height, 480);
  EXPECT_EQ(param.offsetX, 0.0);
  EXPECT_EQ(param.offsetY, 0.0);
  EXPECT_EQ(param.scale, 1.0);
}

TEST(ImageParam, DividesBitsPerPixelTowardZero) {
  // The field is bits / 8 - 1 with C++ division: 12 gives 1 - 1 = 0, 7 gives 0 - 1 = -1, and -9
  // gives -1 - 1 = -2, where rounding down would give -3.
  const std::pair<int, int> cases[] = {{32, 3}, {8, 0}, {12, 0}, {7, -1}, {0, -1}, {-9, -2}, {-7, -1}};
  for (auto [bits, field] : cases)
    EXPECT_EQ(MakeImageParam("a", "b", ImageInfo{1, 1, bits}).bytesPerPixelLess1, field) << bits;
}

TEST(CdParam, CarriesTheHandleAndAByteForByteCopyOfTheTableOfContents) {
  const CdromToc toc = MakeFakeToc(1, 12);
  auto handle = reinterpret_cast<CdHandle>(static_cast<std::intptr_t>(0x1234));
  const CompactDiskConversionParam param = MakeCdParam("D:\\Track03.cda", "C:\\song.mp3", handle, toc);
  EXPECT_STREQ(param.inputPath, "D:\\Track03.cda");
  EXPECT_STREQ(param.outputPath, "C:\\song.mp3");
  for (const char* empty : param.texts) EXPECT_STREQ(empty, "");
  EXPECT_EQ(param.drive, handle);
  EXPECT_EQ(std::memcmp(&param.toc, &toc, sizeof(CdromToc)), 0);
  // Byte 3 must be 12, the second argument of MakeFakeToc, which pins the raw layout as well as
  // the copy.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&param.toc)[3], 12);
}

}  // namespace
