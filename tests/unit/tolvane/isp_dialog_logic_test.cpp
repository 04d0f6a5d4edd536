#include "tolvane/window/isp_dialog_logic.h"

#include <gtest/gtest.h>

#include <set>

#include "fake_isp_view.h"
#include "fake_profile.h"
#include "tolvane/rules/configuration.h"
#include "tolvane/rules/instruction_lines.h"

namespace {

enum class Lines { Unsupported, A, B };

// One row: the configuration given to StartUp, then the state expected after it. The sets are
// compared whole, so a control that is checked or disabled without being listed fails the row.
struct ChipModeCase {
  const char* name;
  bool fileExists;
  int32_t chipId;
  bool supported;
  std::set<int> checked;
  std::set<int> disabled;
  Lines lines;
  bool buildsImage;
};

std::vector<std::wstring> Expected(Lines lines) {
  // An unsupported chip gets this single line in place of the instructions.
  if (lines == Lines::Unsupported) return {kUnsupportedChipLine};
  std::vector<std::wstring> out;
  for (auto line : InstructionLines(lines == Lines::B)) out.emplace_back(line);
  return out;
}

class ChipModeStartUp : public ::testing::TestWithParam<ChipModeCase> {};

TEST_P(ChipModeStartUp, SetsTheWindowUpForTheChipMode) {
  const ChipModeCase& c = GetParam();
  g_chipMode = 0;
  g_startDir.clear();
  FakeProfile profile;
  profile.exists = c.fileExists;
  profile.ints[{L"DevNo", L"ChipID"}] = c.chipId;
  FakeIspView view;
  bool built = false;

  // The callback only sets a flag, so the test sees whether an image build was requested without
  // touching files.
  const bool result = IspDialogLogic(view).StartUp(std::wstring(L"C:\\work"), profile, [&] { built = true; });

  EXPECT_EQ(result, c.supported);
  EXPECT_EQ(profile.openedPath, L"C:\\work\\Isp.ini");
  EXPECT_EQ(g_startDir, L"C:\\work");
  EXPECT_EQ(view.checked, c.checked);
  EXPECT_EQ(view.disabled, c.disabled);
  EXPECT_EQ(view.lines, Expected(c.lines));
  EXPECT_EQ(built, c.buildsImage);
}

const std::set<int> kAllOptions = {IDC_MASK, IDC_NORMAL, IDC_NAND, IDC_ROM};

// MissingFile carries the valid ID 6 to show that the absent file alone makes it unsupported. Of
// the supported modes, only 2 asks for the image build, and 6 and 8 start with the ISP button
// disabled.
INSTANTIATE_TEST_SUITE_P(
    EveryChipMode, ChipModeStartUp,
    ::testing::Values(
        ChipModeCase{"MissingFile", false, 6, false, {}, {}, Lines::Unsupported, false},
        ChipModeCase{"Zero", true, 0, false, {}, {}, Lines::Unsupported, false},
        ChipModeCase{"One", true, 1, false, {}, {}, Lines::Unsupported, false},
        ChipModeCase{"Two", true, 2, true, {}, {}, Lines::A, true},
        ChipModeCase{"Three", true, 3, true, {}, kAllOptions, Lines::A, false},
        ChipModeCase{"Four", true, 4, true, {IDC_CHIP721}, {}, Lines::B, false},
        ChipModeCase{"Five", true, 5, true, {}, kAllOptions, Lines::A, false},
        ChipModeCase{"Six", true, 6, true, {IDC_CHIP726}, {IDC_ISP}, Lines::B, false},
        ChipModeCase{"Seven", true, 7, true, {}, kAllOptions, Lines::A, false},
        ChipModeCase{"Eight", true, 8, true, {IDC_CHIP728}, {IDC_ISP, IDC_MASK, IDC_NORMAL}, Lines::A, false},
        ChipModeCase{"Nine", true, 9, false, {}, {}, Lines::Unsupported, false},
        ChipModeCase{"Negative", true, -4, false, {}, {}, Lines::Unsupported, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstructionLines, VariantsHaveTheirLengthAndDifferOnlyInTheKernelSentence) {
  auto a = InstructionLines(false);
  auto b = InstructionLines(true);
  ASSERT_EQ(a.size(), 18u);
  ASSERT_EQ(b.size(), 19u);
  EXPECT_EQ(a[0], L"ISP Function Explain\uFF1A");
  EXPECT_EQ(a[1], L"1.Insure that your camera is ");
  EXPECT_EQ(b[7], L"  the ISP kernel binary file and");
  EXPECT_EQ(b[8], L"  the firmware binary (BIN) file.");
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(a[i], b[i]);
  // Variant B spends two lines, 7 and 8, where A spends one, so the rest is shifted by one: a[8]
  // matches b[9], and a[17] matches b[18].
  for (std::size_t i = 8; i < 18; ++i) EXPECT_EQ(a[i], b[i + 1]);
}

TEST(RehearsalStartUp, SaysSoBeforeTheStartUpLines) {
  // One supported and one unsupported chip, as the rehearsal line must come first in both
  // outcomes.
  for (int32_t chipId : {6, 0}) {
    g_chipMode = 0;
    FakeProfile profile;
    profile.ints[{L"DevNo", L"ChipID"}] = chipId;
    FakeIspView view;
    IspDialogLogic(view).StartUp(std::wstring(L"C:\\w"), profile, [] {}, true);
    std::vector<std::wstring> expected = {kRehearsalLine};
    const auto startUp = Expected(chipId == 6 ? Lines::B : Lines::Unsupported);
    expected.insert(expected.end(), startUp.begin(), startUp.end());
    EXPECT_EQ(view.lines, expected) << "chip " << chipId;
  }
}

class StartFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    g_chipMode = 0;
    g_startDir.clear();
    // A supported chip is configured, so when StartUp fails here the folder is the cause.
    profile.ints[{L"DevNo", L"ChipID"}] = 6;
  }
  bool StartUp(const std::optional<std::wstring>& folder) {
    return IspDialogLogic(view).StartUp(folder, profile, [] {});
  }
  FakeProfile profile;
  FakeIspView view;
};

TEST_F(StartFolder, UnreadableFolderMeansNoConfiguration) {
  EXPECT_FALSE(StartUp(std::nullopt));
  // An empty path means Opens was never called.
  EXPECT_TRUE(profile.openedPath.empty());
  EXPECT_EQ(view.lines, std::vector<std::wstring>{kUnsupportedChipLine});
}

TEST_F(StartFolder, FolderOfMoreThan255CharactersIsNotUsed) {
  // 3 + 253 = 256 characters, one over the limit.
  EXPECT_FALSE(StartUp(L"C:\\" + std::wstring(253, L'd')));
  EXPECT_TRUE(g_startDir.empty());
  EXPECT_TRUE(profile.openedPath.empty());
}

TEST_F(StartFolder, ConfigurationPathTooLongForAPathBufferIsNotRead) {
  const std::wstring folder = L"C:\\" + std::wstring(249, L'd');  // 252 + "\Isp.ini" = 260
  EXPECT_FALSE(StartUp(folder));
  // The folder itself is short enough and is still remembered; only the file path built from it is
  // too long.
  EXPECT_EQ(g_startDir, folder);
  EXPECT_TRUE(profile.openedPath.empty());
}

TEST_F(StartFolder, LongestConfigurationPathThatFitsIsRead) {
  // 3 + 248 characters plus the 8 of "\Isp.ini" make 259, which leaves one place for the
  // terminator in a buffer of 260.
  EXPECT_TRUE(StartUp(L"C:\\" + std::wstring(248, L'd')));
  EXPECT_EQ(profile.openedPath.size(), 259u);
}

// The radios after start-up in a chip mode, then clicks as a user makes them.
class RadioRules : public ::testing::Test {
 protected:
  void Start(int32_t chipId) {
    g_chipMode = 0;
    profile.ints[{L"DevNo", L"ChipID"}] = chipId;
    logic.StartUp(std::wstring(L"C:\\w"), profile, [] {});
  }
  void Click(int id) {
    // The radio changes before the handler is called, as with a real automatic radio, so a handler
    // that reads the checks sees the new choice.
    view.ClickRadio(id);
    switch (id) {
      case IDC_MASK: case IDC_NORMAL: logic.OnMaskOrNormal(); break;
      case IDC_NAND: case IDC_ROM: logic.OnNandOrRom(); break;
      case IDC_CHIP721: logic.OnChip721(); break;
      case IDC_CHIP726: logic.OnChip726(); break;
      case IDC_CHIP728: logic.OnChip728(); break;
    }
  }
  FakeProfile profile;
  FakeIspView view;
  IspDialogLogic logic{view};
};

TEST_F(RadioRules, ChipMode8NeedsNandOrRom) {
  Start(8);
  Click(IDC_ROM);
  EXPECT_TRUE(view.IsEnabled(IDC_ISP));
}

// NAND or ROM is one pair, MASK or NORMAL the other. A single click leaves ISP disabled; the first
// click in the second pair enables it.
TEST_F(RadioRules, ChipMode6NeedsOneChoiceFromEachPair) {
  Start(6);
  Click(IDC_NAND);
  EXPECT_FALSE(view.IsEnabled(IDC_ISP));
  Click(IDC_NORMAL);
  EXPECT_TRUE(view.IsEnabled(IDC_ISP));
}

TEST_F(RadioRules, ChipMode6AlsoEnablesWhenTheBootVariantComesFirst) {
  Start(6);
  Click(IDC_MASK);
  EXPECT_FALSE(view.IsEnabled(IDC_ISP));
  Click(IDC_ROM);
  EXPECT_TRUE(view.IsEnabled(IDC_ISP));
}

TEST_F(RadioRules, Kelto721InChipMode4SwitchesToDirectProgramming) {
  // Start-up has already checked this radio in mode 4, yet the mode moves to 3 only when it is
  // clicked.
  Start(4);
  const auto linesBefore = view.lines;
  Click(IDC_CHIP721);
  EXPECT_EQ(g_chipMode, 3);
  for (int id : kAllOptions) EXPECT_FALSE(view.IsEnabled(id));
  EXPECT_TRUE(view.IsEnabled(IDC_ISP));
  EXPECT_EQ(view.lines, linesBefore);  // the instructions are not rewritten
}

TEST_F(RadioRules, Kelto726AfterIspWasEnabledClearsTheOptionsAndDisablesIsp) {
  Start(6);
  Click(IDC_NORMAL);
  Click(IDC_ROM);
  ASSERT_TRUE(view.IsEnabled(IDC_ISP));
  // The mode is already 6, so this shows that choosing the chip again still starts the choices
  // over.
  Click(IDC_CHIP726);
  EXPECT_EQ(g_chipMode, 6);
  for (int id : kAllOptions) {
    EXPECT_FALSE(view.IsChecked(id));
    EXPECT_TRUE(view.IsEnabled(id));
  }
  EXPECT_FALSE(view.IsEnabled(IDC_ISP));
}

TEST_F(RadioRules, Kelto728DisablesTheBootVariantAndIsp) {
  // Mode 3 begins with the four options disabled and ISP enabled, so both the enabled NAND and the
  // disabled ISP below must come from the click.
  Start(3);
  Click(IDC_CHIP728);
  EXPECT_EQ(g_chipMode, 8);
  EXPECT_FALSE(view.IsEnabled(IDC_MASK));
  EXPECT_FALSE(view.IsEnabled(IDC_NORMAL));
  EXPECT_TRUE(view.IsEnabled(IDC_NAND));
  EXPECT_FALSE(view.IsEnabled(IDC_ISP));
}

TEST_F(RadioRules, OptionClicksNeverDisableIsp) {
  // Mode 2 starts with ISP enabled, and clicks in both option pairs must leave it so.
  Start(2);
  Click(IDC_MASK);
  Click(IDC_NAND);
  EXPECT_TRUE(view.IsEnabled(IDC_ISP));
}

// An unsupported ID does not lock the window: the user can still pick a chip by radio, which sets
// the mode that the configuration did not supply.
TEST_F(RadioRules, UnsupportedStartLeavesEveryControlUsable) {
  Start(9);
  EXPECT_TRUE(view.disabled.empty());
  Click(IDC_CHIP726);
  EXPECT_EQ(g_chipMode, 6);
}

}  // namespace
