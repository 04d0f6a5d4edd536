#include "orvina/app/drop_rules.h"

#include <gtest/gtest.h>

#include "orvina/app/modes.h"
#include "orvina/app/resource.h"

namespace {

const std::vector<DroppedFile> kOneFile = {{L"C:\\in\\song.wav", false}};

struct DropCase {
  const char* name;
  int mode;
  DropSpot spot;
  std::vector<DroppedFile> files;
  int box;
  const wchar_t* reasonStart;
};

class ADrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(ADrop, FillsTheBoxItsModeAndSpotGiveOrSaysWhyNot) {
  const DropCase& c = GetParam();
  const DropOutcome outcome = DecideDrop(c.mode, c.spot, c.files);
  EXPECT_EQ(outcome.box, c.box);
  EXPECT_EQ(outcome.reason.rfind(c.reasonStart, 0), 0u) << std::string(outcome.reason.begin(), outcome.reason.end());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ADrop,
    ::testing::Values(
        DropCase{"MediaOnTheInputBox", kModeMedia, DropSpot::InputBox, kOneFile, IDC_INPUT_PATH, L""},
        DropCase{"MediaOnTheOutputBox", kModeMedia, DropSpot::OutputBox, kOneFile, IDC_OUTPUT_PATH, L""},
        DropCase{"MediaElsewhere", kModeMedia, DropSpot::Elsewhere, kOneFile, IDC_INPUT_PATH, L""},
        DropCase{"ImageElsewhere", kModeImage, DropSpot::Elsewhere, kOneFile, IDC_INPUT_PATH, L""},
        DropCase{"ImageOnTheOutputBox", kModeImage, DropSpot::OutputBox, kOneFile, IDC_OUTPUT_PATH, L""},
        DropCase{"CdOnTheOutputBox", kModeCd, DropSpot::OutputBox, kOneFile, IDC_OUTPUT_PATH, L""},
        DropCase{"CdOnTheInputBox", kModeCd, DropSpot::InputBox, kOneFile, 0, L"In CD mode a file can only be dropped"},
        DropCase{"CdElsewhere", kModeCd, DropSpot::Elsewhere, kOneFile, 0, L"In CD mode a file can only be dropped"},
        DropCase{"NoMode", kModeNone, DropSpot::OutputBox, kOneFile, 0, L"Choose a conversion mode"},
        DropCase{"TwoFiles", kModeMedia, DropSpot::InputBox, {{L"C:\\a.wav", false}, {L"C:\\b.wav", false}}, 0,
                 L"Drop one file at a time; 2 were dropped"},
        DropCase{"AFolder", kModeImage, DropSpot::OutputBox, {{L"C:\\photos", true}}, 0,
                 L"A folder cannot be converted; drop a file instead of C:\\photos."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
