#include "tolvane/rules/configuration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fake_profile.h"

namespace {

class ConfigurationTest : public ::testing::Test {
 protected:
  // The globals outlive a test, so they are reset here; otherwise values read by one test could
  // satisfy the next.
  void SetUp() override {
    g_chipMode = 0;
    g_config = {};
  }
};

TEST_F(ConfigurationTest, MissingFileReadsNothingAndKeepsStartValues) {
  FakeProfile profile;
  profile.exists = false;
  // The value is there but must not be reached: if the missing file were ignored, g_chipMode would
  // become 6.
  profile.ints[{L"DevNo", L"ChipID"}] = 6;
  EXPECT_EQ(ReadConfiguration(profile, L"C:\\x\\Isp.ini"), kConfigMissing);
  EXPECT_EQ(profile.openedPath, L"C:\\x\\Isp.ini");
  EXPECT_TRUE(profile.asked.empty());
  EXPECT_EQ(g_chipMode, 0);
}

// No values are set here, so this also shows that absent keys do not stop the reading or change
// the result.
TEST_F(ConfigurationTest, ReadsEveryKeyInOrderFromItsOwnSection) {
  FakeProfile profile;
  EXPECT_EQ(ReadConfiguration(profile, L"Isp.ini"), kConfigRead);
  const std::vector<std::wstring> expected = {
      L"DevNo/ChipID",
      L"726/CoreAddress726_NR", L"726/CoreAddress726_NN", L"726/CoreAddress726_MR", L"726/CoreAddress726_MN",
      L"726/DramAddress726_NR", L"726/DramAddress726_NN", L"726/DramAddress726_MR", L"726/DramAddress726_MN",
      L"726/NandReserveSize726",
      L"728/CoreAddress728_MR", L"728/CoreAddress728_MN", L"728/DramAddress728_MR", L"728/DramAddress728_MN",
      L"728/NandReserveSize728",
      L"BadPixel/LinkFlag", L"BadPixel/BadpixelFile"};
  EXPECT_EQ(profile.asked, expected);
}

TEST_F(ConfigurationTest, StoresEachValueInItsOwnField) {
  FakeProfile profile;
  // Each key gets its own number, 100 to 108 for the 726 section and 109 to 113 for the 728
  // section, so two swapped fields would show.
  int32_t value = 100;
  for (const wchar_t* key : {L"CoreAddress726_NR", L"CoreAddress726_NN", L"CoreAddress726_MR", L"CoreAddress726_MN",
                             L"DramAddress726_NR", L"DramAddress726_NN", L"DramAddress726_MR", L"DramAddress726_MN",
                             L"NandReserveSize726"})
    profile.ints[{L"726", key}] = value++;
  for (const wchar_t* key : {L"CoreAddress728_MR", L"CoreAddress728_MN", L"DramAddress728_MR", L"DramAddress728_MN",
                             L"NandReserveSize728"})
    profile.ints[{L"728", key}] = value++;
  profile.ints[{L"DevNo", L"ChipID"}] = 8;
  profile.ints[{L"BadPixel", L"LinkFlag"}] = 1;
  profile.strings[{L"BadPixel", L"BadpixelFile"}] = L"bad.bin";
  // A 728 key in the 726 section is not the 728 key.
  profile.ints[{L"726", L"CoreAddress728_MR"}] = 999;

  ReadConfiguration(profile, L"Isp.ini");

  EXPECT_EQ(g_chipMode, 8);
  const IspConfiguration& c = g_config;
  // The fields are listed in the same order in which the loops above gave out the numbers, which
  // is why field i must hold 100 + i.
  const int32_t got[] = {c.coreAddress726NR, c.coreAddress726NN, c.coreAddress726MR, c.coreAddress726MN,
                         c.dramAddress726NR, c.dramAddress726NN, c.dramAddress726MR, c.dramAddress726MN,
                         c.nandReserveSize726, c.coreAddress728MR, c.coreAddress728MN, c.dramAddress728MR,
                         c.dramAddress728MN, c.nandReserveSize728};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(got[i], 100 + i) << "field " << i;
  EXPECT_EQ(c.linkFlag, 1);
  EXPECT_EQ(c.badpixelFile, L"bad.bin");
}

TEST_F(ConfigurationTest, BadpixelFileIsCutTo254Characters) {
  FakeProfile profile;
  // A text of 300 characters is well above the limit, and only its first 254 are kept.
  profile.strings[{L"BadPixel", L"BadpixelFile"}] = std::wstring(300, L'b');
  ReadConfiguration(profile, L"Isp.ini");
  EXPECT_EQ(g_config.badpixelFile, std::wstring(254, L'b'));
}

// The start folder from what the system wrote into the buffer and answered.
struct CurrentFolderAnswer {
  const char* name;
  std::wstring written;
  std::uint32_t length;
  std::optional<std::wstring> startDir;
};

class StartDirFromTheSystem : public ::testing::TestWithParam<CurrentFolderAnswer> {};

TEST_P(StartDirFromTheSystem, IsTheFolderOnlyWhenItFitsTheBuffer) {
  const CurrentFolderAnswer& c = GetParam();
  std::vector<wchar_t> buffer(kStartDirMaxLength + 1, L'\0');
  std::copy(c.written.begin(), c.written.end(), buffer.begin());
  EXPECT_EQ(StartDirFrom(buffer.data(), c.length), c.startDir);
}

const std::wstring kLongestStartDir = L"C:\\" + std::wstring(kStartDirMaxLength - 3, L'd');

INSTANTIATE_TEST_SUITE_P(
    Cases, StartDirFromTheSystem,
    ::testing::Values(CurrentFolderAnswer{"Failed", L"", 0, std::nullopt},
                      CurrentFolderAnswer{"Root", L"C:\\", 3, L"C:\\"},
                      CurrentFolderAnswer{"LongestThatFits", kLongestStartDir, 255, kLongestStartDir},
                      // A folder of 256 characters needs 257 with its terminator; what the buffer
                      // holds then is not the folder.
                      CurrentFolderAnswer{"OneCharacterTooLong", kLongestStartDir, 257, std::nullopt},
                      CurrentFolderAnswer{"FarTooLong", kLongestStartDir, 32767, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
