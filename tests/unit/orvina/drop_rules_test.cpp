/*
 * Checks DecideDrop, the rule that turns a mode, a drop spot and a list of dropped items into
 * either a box with its new text or a reason for refusing. One test body runs over a table of
 * cases and compares the returned outcome, with no window involved. The table also fixes which
 * rule wins when several apply: in CD mode two files on the input box are refused for the mode,
 * not for their number.
 */
#include "orvina/rules/drop_rules.h"

#include <gtest/gtest.h>

#include "orvina/rules/modes.h"

namespace {

const std::vector<DroppedFile> kOneFile = {{L"C:\\in\\song.wav", false}};
// On the input side these become one text, each path in quotes with a space between; a single path
// stays unquoted.
const std::vector<DroppedFile> kTwoFiles = {{L"C:\\a.wav", false}, {L"C:\\b.wav", false}};
const std::vector<DroppedFile> kAFolder = {{L"C:\\photos", true}};
// The folder comes second, so a rule that looked only at the first item would miss it. The refusal
// must also name the folder and not the file.
const std::vector<DroppedFile> kAFolderAndAFile = {{L"C:\\a.wav", false}, {L"C:\\album", true}};

// One drop and its outcome. An accepted case gives a box and a text and leaves the reason empty; a
// refused case has DropBox::None, an empty text and the start of the reason.
struct DropCase {
  const char* name;
  int mode;
  DropSpot spot;
  std::vector<DroppedFile> files;
  // None stands for a refused drop.
  DropBox box;
  const wchar_t* text;  // what the box takes
  const wchar_t* reasonStart;
};

class ADrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(ADrop, FillsTheBoxItsModeAndSpotGiveOrSaysWhyNot) {
  const DropCase& c = GetParam();
  const DropOutcome outcome = DecideDrop(c.mode, c.spot, c.files);
  EXPECT_EQ(outcome.box, c.box);
  EXPECT_EQ(outcome.text, c.text);
  // Matches the start only, so the rest of the wording is free. An empty reasonStart matches every
  // reason, which is why the next check is needed.
  EXPECT_EQ(outcome.reason.rfind(c.reasonStart, 0), 0u) << std::string(outcome.reason.begin(), outcome.reason.end());
  // A reason must be present exactly when no box is filled, so a refusal is never silent and an
  // accepted drop never complains.
  EXPECT_EQ(outcome.reason.empty(), c.box != DropBox::None);
}

// A single folder follows the same path as a single file on either box, apart from CD mode, which
// takes drops only on the output box.
INSTANTIATE_TEST_SUITE_P(
    Cases, ADrop,
    ::testing::Values(
        DropCase{"MediaOnTheInputBox", kModeMedia, DropSpot::InputBox, kOneFile, DropBox::Input, L"C:\\in\\song.wav",
                 L""},
        DropCase{"MediaOnTheOutputBox", kModeMedia, DropSpot::OutputBox, kOneFile, DropBox::Output,
                 L"C:\\in\\song.wav", L""},
        DropCase{"MediaElsewhere", kModeMedia, DropSpot::Elsewhere, kOneFile, DropBox::Input, L"C:\\in\\song.wav", L""},
        DropCase{"ImageElsewhere", kModeImage, DropSpot::Elsewhere, kOneFile, DropBox::Input, L"C:\\in\\song.wav", L""},
        DropCase{"ImageOnTheOutputBox", kModeImage, DropSpot::OutputBox, kOneFile, DropBox::Output,
                 L"C:\\in\\song.wav", L""},
        DropCase{"CdOnTheOutputBox", kModeCd, DropSpot::OutputBox, kOneFile, DropBox::Output, L"C:\\in\\song.wav", L""},
        DropCase{"CdOnTheInputBox", kModeCd, DropSpot::InputBox, kOneFile, DropBox::None, L"",
                 L"In CD mode a file can only be dropped"},
        DropCase{"CdElsewhere", kModeCd, DropSpot::Elsewhere, kOneFile, DropBox::None, L"",
                 L"In CD mode a file can only be dropped"},
        DropCase{"NoMode", kModeNone, DropSpot::OutputBox, kOneFile, DropBox::None, L"", L"Choose a conversion mode"},
        DropCase{"TwoFilesOnTheInputBox", kModeMedia, DropSpot::InputBox, kTwoFiles, DropBox::Input,
                 L"\"C:\\a.wav\" \"C:\\b.wav\"", L""},
        DropCase{"TwoFilesElsewhereInImageMode", kModeImage, DropSpot::Elsewhere, kTwoFiles, DropBox::Input,
                 L"\"C:\\a.wav\" \"C:\\b.wav\"", L""},
        DropCase{"TwoFilesOnTheOutputBox", kModeMedia, DropSpot::OutputBox, kTwoFiles, DropBox::None, L"",
                 L"The output box takes one file or folder; 2 were dropped"},
        DropCase{"CdTwoFilesOnTheInputBox", kModeCd, DropSpot::InputBox, kTwoFiles, DropBox::None, L"",
                 L"In CD mode a file can only be dropped"},
        DropCase{"AFolderOnTheInputBox", kModeImage, DropSpot::InputBox, kAFolder, DropBox::Input, L"C:\\photos", L""},
        DropCase{"AFolderElsewhere", kModeMedia, DropSpot::Elsewhere, kAFolder, DropBox::Input, L"C:\\photos", L""},
        DropCase{"AFolderOnTheOutputBox", kModeImage, DropSpot::OutputBox, kAFolder, DropBox::Output, L"C:\\photos",
                 L""},
        DropCase{"CdAFolderOnTheInputBox", kModeCd, DropSpot::InputBox, kAFolder, DropBox::None, L"",
                 L"In CD mode a file can only be dropped"},
        DropCase{"AFolderAmongFiles", kModeMedia, DropSpot::InputBox, kAFolderAndAFile, DropBox::None, L"",
                 L"Drop several files or one folder; C:\\album came with other items"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
