/*
 * Drives the real dialog from outside its process and checks what a user would see. A table of
 * "Isp.ini" texts fixes the state right after startup: which radios are checked, which controls
 * are disabled and which lines the message list holds. The remaining tests begin from one of those
 * states and click, post commands or open the system menu, then read the controls again. Since the
 * program runs separately, results that take time, such as a box opening or closing, are waited
 * for and not read at once.
 */
#include <set>
#include <vector>

#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window.h"
#include "tolvane_session.h"

namespace e2e {
namespace {

const std::vector<std::wstring> kVariantA = {
    L"ISP Function Explain\uFF1A", L"1.Insure that your camera is ", L"  functioning correctly.",
    L"2.Connect the camera to your PC", L"  with the USB cable in Setup", L"  mode.",
    L"3.Click ISP. You are prompted for", L"  the binary (BIN) file.", L"4.Browse to the location of the",
    L"  file on your hard disk and", L"  select the file.The camera LED", L"  flashes quickly indicating the",
    L"  firmware is being updated.", L"5.When the flashing change from", L"  quickly to slowly, disconnect",
    L"  the camera from the PC and", L"  reconnect it. The new firmware", L"  is installed."};

// Differs from kVariantA in step 3 only, which here asks for a kernel file before the firmware
// file.
const std::vector<std::wstring> kVariantB = {
    L"ISP Function Explain\uFF1A", L"1.Insure that your camera is ", L"  functioning correctly.",
    L"2.Connect the camera to your PC", L"  with the USB cable in Setup", L"  mode.",
    L"3.Click ISP. You are prompted for", L"  the ISP kernel binary file and", L"  the firmware binary (BIN) file.",
    L"4.Browse to the location of the", L"  file on your hard disk and", L"  select the file.The camera LED",
    L"  flashes quickly indicating the", L"  firmware is being updated.", L"5.When the flashing change from",
    L"  quickly to slowly, disconnect", L"  the camera from the PC and", L"  reconnect it. The new firmware",
    L"  is installed."};

const std::vector<std::wstring> kUnsupported = {L"This AP is not support the chip!"};

const int kRadios[] = {IDC_CHIP721, IDC_CHIP726, IDC_CHIP728, IDC_MASK, IDC_NORMAL, IDC_NAND, IDC_ROM};

// One startup case. A radio missing from "checked" must be unchecked, and a control missing from
// "disabled" must be enabled, so an empty set is a full expectation and not a skipped one.
struct Row {
  const char* name;
  std::optional<std::string> ini;
  std::set<int> checked;
  std::set<int> disabled;  // among ISP and the radios
  // Points at one of the lists above, which live as long as the program, so copies of a row stay
  // valid.
  const std::vector<std::wstring>* lines;
};

class ChipModeWindow : public TolvaneSession, public ::testing::WithParamInterface<Row> {};

TEST_P(ChipModeWindow, ShowsRadiosIspAndLinesOfTheChipMode) {
  const Row& row = GetParam();
  Start(row.ini);
  EXPECT_EQ(Text(window), kTolvaneCaption);
  for (int id : kRadios) {
    EXPECT_EQ(IsChecked(window, id), row.checked.count(id) == 1) << "radio " << id;
    EXPECT_EQ(IsEnabled(window, id), row.disabled.count(id) == 0) << "radio " << id;
  }
  EXPECT_EQ(IsEnabled(window, IDC_ISP), row.disabled.count(IDC_ISP) == 0);
  EXPECT_TRUE(IsEnabled(window, IDC_VERSION_CHECK));
  // Compares the whole list, so a missing, extra or reordered line fails the row.
  EXPECT_EQ(ListLines(window, IDC_MESSAGES), *row.lines);
}

// The radios that don't choose a chip; several chip modes disable them as a group.
const std::set<int> kOptions = {IDC_MASK, IDC_NORMAL, IDC_NAND, IDC_ROM};

std::string Ini(const char* chipId) { return std::string("[DevNo]\r\nChipID=") + chipId + "\r\n"; }

// Modes 1 and 9 sit just outside the supported range of 2 to 8. The text rows pin down how the
// value is read: "0x8" must act like 8, "six" and "-6" must count as unsupported, and section and
// key match in any letter case with spaces around them. The last argument turns each row's name
// into part of the test's name, so names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChipModeWindow,
    ::testing::Values(Row{"MissingFile", std::nullopt, {}, {}, &kUnsupported},
                      Row{"NoChipKey", std::string("[726]\r\nCoreAddress726_NR=5\r\n"), {}, {}, &kUnsupported},
                      Row{"One", Ini("1"), {}, {}, &kUnsupported},
                      Row{"Two", Ini("2"), {}, {}, &kVariantA},
                      Row{"Three", Ini("3"), {}, kOptions, &kVariantA},
                      Row{"Four", Ini("4"), {IDC_CHIP721}, {}, &kVariantB},
                      Row{"Five", Ini("5"), {}, kOptions, &kVariantA},
                      Row{"Six", Ini("6"), {IDC_CHIP726}, {IDC_ISP}, &kVariantB},
                      Row{"Seven", Ini("7"), {}, kOptions, &kVariantA},
                      Row{"Eight", Ini("8"), {IDC_CHIP728}, {IDC_ISP, IDC_MASK, IDC_NORMAL}, &kVariantA},
                      Row{"Nine", Ini("9"), {}, {}, &kUnsupported},
                      Row{"Negative", Ini("-6"), {}, {}, &kUnsupported},
                      Row{"NotANumber", Ini("six"), {}, {}, &kUnsupported},
                      Row{"Hexadecimal", Ini("0x8"), {IDC_CHIP728}, {IDC_ISP, IDC_MASK, IDC_NORMAL}, &kVariantA},
                      Row{"SpacesAndComment", std::string("; chip\r\n[devno]\r\n chipid = 6 \r\n"), {IDC_CHIP726},
                          {IDC_ISP}, &kVariantB}),
    [](const auto& info) { return std::string(info.param.name); });

using ClickSequences = TolvaneSession;

// Mode 8 starts with ISP disabled, as its row in the table shows, so the one click on ROM is what
// enables it.
TEST_F(ClickSequences, RomEnablesIspInChipMode8) {
  Start(Ini("8"));
  ASSERT_TRUE(Click(window, IDC_ROM));
  EXPECT_TRUE(IsEnabled(window, IDC_ISP));
}

// NAND alone must leave ISP disabled; checking between the clicks proves that the second one is
// needed.
TEST_F(ClickSequences, ChipMode6NeedsNandAndNormal) {
  Start(Ini("6"));
  ASSERT_TRUE(Click(window, IDC_NAND));
  EXPECT_FALSE(IsEnabled(window, IDC_ISP));
  ASSERT_TRUE(Click(window, IDC_NORMAL));
  EXPECT_TRUE(IsEnabled(window, IDC_ISP));
}

// The 721 radio is already checked at startup in mode 4, yet the options are still enabled then;
// it takes the click to disable them.
TEST_F(ClickSequences, Kelto721InChipMode4DisablesTheOptionsAndKeepsIsp) {
  Start(Ini("4"));
  ASSERT_TRUE(Click(window, IDC_CHIP721));
  for (int id : kOptions) EXPECT_FALSE(IsEnabled(window, id));
  EXPECT_TRUE(IsEnabled(window, IDC_ISP));
  EXPECT_EQ(ListLines(window, IDC_MESSAGES), kVariantB);
}

TEST_F(ClickSequences, Kelto726AfterIspWasEnabledStartsOver) {
  Start(Ini("6"));
  ASSERT_TRUE(Click(window, IDC_MASK));
  ASSERT_TRUE(Click(window, IDC_ROM));
  // Makes sure ISP really was enabled, otherwise the final check would pass without the click on
  // 726 having done anything.
  ASSERT_TRUE(IsEnabled(window, IDC_ISP));
  ASSERT_TRUE(Click(window, IDC_CHIP726));
  for (int id : kOptions) EXPECT_FALSE(IsChecked(window, id));
  EXPECT_FALSE(IsEnabled(window, IDC_ISP));
}

TEST_F(ClickSequences, SystemCommand16OpensTheAboutBox) {
  Start(Ini("6"));
  // The handler masks off the low four bits, so 16 | 3 opens the box too.
  for (WPARAM command : {WPARAM{IDM_ABOUTBOX}, WPARAM{IDM_ABOUTBOX | 3}}) {
    PostSysCommand(window, command);
    HWND about = app.WaitForOwnedDialog(window, L"\u5173\u4E8E Tolvane");
    ASSERT_NE(about, nullptr) << command;
    ASSERT_TRUE(Click(about, IDOK));
    // The first box must be gone before the next pass, or the search for an owned dialog could
    // find it again in place of the second one.
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(about); }));
  }
  EXPECT_TRUE(app.Running());
}

struct MenuSearch {
  DWORD pid;
  HWND found;
};

// Called by EnumWindows for each top-level window: TRUE moves on to the next, FALSE ends the
// search. The result travels back through the struct behind param.
BOOL CALLBACK FindOpenMenu(HWND candidate, LPARAM param) {
  auto* search = reinterpret_cast<MenuSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(candidate, &owner);
  // "#32768" is the system's window class for menus. Checking the process as well keeps a menu
  // opened by another program from matching.
  if (owner != search->pid || !IsWindowVisible(candidate) || ClassName(candidate) != L"#32768") return TRUE;
  search->found = candidate;
  return FALSE;
}

// The visible popup menu of a process, as the system shows it while a menu is open.
HWND OpenMenu(DWORD pid) {
  // The handle stays null when no window matches, which callers read as "no menu open".
  MenuSearch search{pid, nullptr};
  EnumWindows(&FindOpenMenu, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST_F(ClickSequences, SystemMenuEndsWithTheAboutEntry) {
  Start(std::nullopt);
  // As Alt+Space does: the system menu opens on its first entry.
  PostMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, L' ');
  // The keys below must reach the menu and not the dialog, so they are posted only once the menu
  // is showing.
  ASSERT_TRUE(WaitFor([&] { return OpenMenu(app.Pid()) != nullptr; }));
  // Up from the first entry is the last one; Enter chooses it.
  PostMessageW(window, WM_KEYDOWN, VK_UP, 0);
  PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
  HWND about = app.WaitForOwnedDialog(window, L"\u5173\u4E8E Tolvane");
  ASSERT_NE(about, nullptr);
  // Closes the box by its cancel command, where the test above uses the OK button.
  PostMessageW(about, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(about); }));
  EXPECT_TRUE(app.Running());
}

TEST_F(ClickSequences, ClosingTheWindowEndsTheProgram) {
  Start(Ini("2"));
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.WaitForExit());
}

}  // namespace
}  // namespace e2e
