/*
 * Drives the CD track dialog against simulated drives and checks what it passes to the main window
 * and on to the conversion call. A case starts the program, switches to CD mode, and in most cases
 * opens the dialog, selects by list index and closes it. The chosen track comes back as text in
 * the input box. The drive handle and the table of contents are never shown in the window, so they
 * are read from the scripted converter's log. Opening the dialog is what gives a job its drive, so
 * it has to come before Convert.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "doubles/cd/fake_cd_device.h"
#include "orvina_session.h"

namespace e2e {
namespace {

// D holds a disc with twelve tracks, while E can be opened but has no disc, so the track list can
// only have come from D.
constexpr char kTwelveTracksInD[] =
    "[Drives]\r\nLetters=DE\r\n[D]\r\nDisc=1\r\nOpenable=1\r\nFirstTrack=1\r\nLastTrack=12\r\n"
    "[E]\r\nDisc=0\r\nOpenable=1\r\n";

// Dumps the structure's memory as two upper-case digits a byte, the form in which the log writes
// it, so the two can be compared as text.
std::string Hex(const CdromToc& toc) {
  std::string hex;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&toc);
  for (std::size_t i = 0; i < sizeof(toc); ++i) {
    char pair[3];
    std::snprintf(pair, sizeof(pair), "%02X", bytes[i]);
    hex += pair;
  }
  return hex;
}

class TrackDialog : public OrvinaSession {
 protected:
  HWND OpenTrackDialog() {
    // Posted, because the press does not return while the modal dialog it opens is up.
    PostClick(window, IDC_BROWSE_INPUT);
    return app.WaitForOwnedDialog(window, L"SelectCDTrack");
  }
  // Selects an entry as the arrow keys would: the selection, then its notification.
  void SelectTrack(HWND dialog, int index) {
    HWND list = GetDlgItem(dialog, IDC_TRACK_LIST);
    // LB_SETCURSEL does not notify the parent, so without the message below the dialog would not
    // learn of the selection.
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Sent, not posted: a later sent click would otherwise overtake it.
    DWORD_PTR result = 0;
    SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(IDC_TRACK_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list),
                        SMTO_ABORTIFHUNG, 5000, &result);
  }
  void CloseWith(HWND dialog, int button) {
    ASSERT_TRUE(Click(dialog, button));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  }
};

TEST_F(TrackDialog, ListsTheDrivesAndTheTracksOfTheFirstAndHandsBackTheChoice) {
  Start("Progress=100\r\n", kTwelveTracksInD);
  ChooseMode(IDC_CD_MODE);
  HWND dialog = OpenTrackDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ComboLines(dialog, IDC_DRIVE_BOX), (std::vector<std::wstring>{L"D:", L"E:"}));
  EXPECT_EQ(ItemText(dialog, IDC_DRIVE_BOX), L"D:");
  std::vector<std::wstring> expected;
  // Numbers below ten are padded to two digits: Track09 is followed by Track10.
  for (int n = 1; n <= 12; ++n) expected.push_back((n < 10 ? L"D:\\Track0" : L"D:\\Track") + std::to_wstring(n));
  EXPECT_EQ(ListLines(dialog, IDC_TRACK_LIST), expected);
  EXPECT_EQ(ListSelection(dialog, IDC_TRACK_LIST), LB_ERR);

  // List indexes start at 0 and tracks at 1, so index 4 is Track05.
  SelectTrack(dialog, 4);
  CloseWith(dialog, IDC_TRACK_OK);
  EXPECT_EQ(ItemText(window, IDC_INPUT_PATH), L"D:\\Track05");

  // A cancelled showing keeps the last choice.
  dialog = OpenTrackDialog();
  ASSERT_NE(dialog, nullptr);
  SelectTrack(dialog, 8);
  // Overwrites the box while the dialog is up. Finding Track09 there afterwards proves that
  // closing with Cancel writes the box, and that it was not merely left alone.
  ASSERT_TRUE(SetItemText(window, IDC_INPUT_PATH, L"typed"));
  CloseWith(dialog, IDC_TRACK_CANCEL);
  // The selection above was a choice too: Cancel keeps whatever was chosen last.
  EXPECT_EQ(ItemText(window, IDC_INPUT_PATH), L"D:\\Track09");
  dialog = OpenTrackDialog();
  ASSERT_NE(dialog, nullptr);
  CloseWith(dialog, IDC_TRACK_CANCEL);
  EXPECT_EQ(ItemText(window, IDC_INPUT_PATH), L"D:\\Track09");
}

TEST_F(TrackDialog, DoubleClickChoosesAndCloses) {
  Start("Progress=100\r\n", kTwelveTracksInD);
  ChooseMode(IDC_CD_MODE);
  HWND dialog = OpenTrackDialog();
  ASSERT_NE(dialog, nullptr);
  PostCommand(dialog, IDC_TRACK_LIST, LBN_DBLCLK);  // nothing selected yet: stays open
  // Index 6 is Track07. No selection notification is sent this time, so the double click has to
  // read the selection from the list itself.
  SendMessageW(GetDlgItem(dialog, IDC_TRACK_LIST), LB_SETCURSEL, 6, 0);
  PostCommand(dialog, IDC_TRACK_LIST, LBN_DBLCLK);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_EQ(ItemText(window, IDC_INPUT_PATH), L"D:\\Track07");
}

TEST_F(TrackDialog, CdJobPassesTheTrackTheOpenDriveAndTheTableOfContents) {
  Start("Progress=100\r\n", kTwelveTracksInD);
  ChooseMode(IDC_CD_MODE);
  HWND dialog = OpenTrackDialog();
  ASSERT_NE(dialog, nullptr);
  SelectTrack(dialog, 2);
  CloseWith(dialog, IDC_TRACK_OK);
  ASSERT_TRUE(SetItemText(window, IDC_OUTPUT_PATH, L"C:\\out\\song"));
  ConvertAndWaitForTheEnd();
  const auto log = LogLines();
  ASSERT_EQ(log.size(), 2u);
  // The library gets the track with .cda added and the output with .mp3 added, though neither was
  // typed. The box still shows the plain track name afterwards.
  EXPECT_EQ(log[0], "CompactDiskConversion\tinputPath=D:\\Track03.cda\toutputPath=C:\\out\\song.mp3"
                    "\ttexts[0]=\ttexts[1]=\ttexts[2]=\ttexts[3]=\tdrive=open\ttoc=" +
                        Hex(MakeFakeToc(1, 12)) + CdRecordSize());
  EXPECT_EQ(ItemText(window, IDC_INPUT_PATH), L"D:\\Track03");
}

TEST_F(TrackDialog, WithoutADriveTheDialogIsEmptyAndTheJobGetsAFailedHandle) {
  Start();
  ChooseMode(IDC_CD_MODE);
  HWND dialog = OpenTrackDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(ComboLines(dialog, IDC_DRIVE_BOX).empty());
  EXPECT_TRUE(ListLines(dialog, IDC_TRACK_LIST).empty());
  CloseWith(dialog, IDC_TRACK_OK);
  EXPECT_EQ(ItemText(window, IDC_INPUT_PATH), L"");
  // The output already has its extension in capitals, and it must be passed on as it is, not given
  // a second one.
  Type(L"D:\\Tr1", L"C:\\song.MP3");
  ConvertAndWaitForTheEnd();
  const std::string line = LogLines().front();
  EXPECT_NE(line.find("inputPath=D:\\Tr1.cda\toutputPath=C:\\song.MP3\t"), std::string::npos) << line;
  // A failed handle comes with an empty table of contents: 1608 zeros are 804 bytes at two digits
  // each.
  EXPECT_NE(line.find("\tdrive=invalid\ttoc=" + std::string(1608, '0')), std::string::npos) << line;
}

// Unlike the case above, the dialog is never opened here, and the log tells the two apart: 0 for
// no drive asked for, invalid for one that failed to open.
TEST_F(TrackDialog, ACdJobWithoutTheDialogPassesNoDrive) {
  Start();
  ChooseMode(IDC_CD_MODE);
  Type(L"D:\\Track01", L"C:\\song");
  ConvertAndWaitForTheEnd();
  EXPECT_NE(LogLines().front().find("\tdrive=0\ttoc="), std::string::npos);
}

}  // namespace
}  // namespace e2e
