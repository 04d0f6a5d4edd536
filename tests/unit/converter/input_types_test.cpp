/*
 * Checks how ExtensionOf finds a file's lower-case extension and how InputRefusal uses the type to
 * refuse inputs with a reason.
 */
#include "converter/media/input_types.h"

#include <gtest/gtest.h>

namespace {

TEST(InputTypes, ExtensionOfTheFileNameOnly) {
  EXPECT_EQ(ExtensionOf(L"C:\\in\\Clip.MPG"), L".mpg");
  EXPECT_EQ(ExtensionOf(L"a.tar.gz"), L".gz");
  // The dot belongs to the folder, so the name has no extension; the next line asks the same with
  // forward slashes.
  EXPECT_EQ(ExtensionOf(L"C:\\dir.yuv\\clip"), L"");
  EXPECT_EQ(ExtensionOf(L"C:/dir.yuv/clip"), L"");
  // A closing dot gives "." and so stays distinct from a name without any dot.
  EXPECT_EQ(ExtensionOf(L"clip."), L".");
}

TEST(InputTypes, TypesTheEngineCannotReadAreRefusedInPlainWords) {
  const struct {
    std::wstring input, reason;
  } refused[] = {
      {L"C:\\in\\Clip.YUV", L"this type cannot be converted: a raw .yuv file has no picture size in it"},
      {L"D:\\Track01.cda", L"this type cannot be converted: a .cda file only names a CD track; use CD mode"},
      {L"C:\\in\\logo.cut", L"this type cannot be converted: the converter has no reader for .cut pictures"},
      {L"C:\\in\\art.KOA", L"this type cannot be converted: the converter has no reader for .koa pictures"},
  };
  for (const auto& c : refused) EXPECT_EQ(InputRefusal(c.input).value_or(L"none"), c.reason);
  // The folder raw.yuv must not get a.png refused, and a name without an extension passes.
  for (const std::wstring input : {L"C:\\in\\a.mpg", L"C:\\raw.yuv\\a.png", L"a.psd", L"a.pcd", L"a.dds", L"a.mng", L"a"})
    EXPECT_FALSE(InputRefusal(input).has_value()) << input.size();
}

}  // namespace
