/*
 * Runs several files through the scripted build of the window and compares what its list shows
 * with what the converter's log records. The fixture writes the inputs before it starts the
 * program, because the script that decides which input fails or holds is read from the same case
 * folder. Most cases then type two paths, press Convert, answer the boxes that appear and read the
 * list and the log. The log grows through a case, so counts taken from it include the earlier
 * presses.
 */
#include <string>
#include <vector>

#include "orvina_session.h"

namespace e2e {
namespace {

using Lines = std::vector<std::string>;
using WideLines = std::vector<std::wstring>;

// Three files in the case's folder "in" and an empty folder "out" for their outputs.
class Batch : public OrvinaSession {
 protected:
  void StartWithFiles(const std::string& script) {
    CreateDirectoryW(folder.File(L"in").c_str(), nullptr);
    CreateDirectoryW(folder.File(L"out").c_str(), nullptr);
    for (const wchar_t* name : {L"a.wav", L"b.wav", L"c.wav"}) folder.WriteText(std::wstring(L"in\\") + name, "RIFF");
    Start(script);
    ChooseMode(IDC_MEDIA_MODE);
  }
  std::wstring In(const wchar_t* name) const { return folder.File(std::wstring(L"in\\") + name); }
  std::wstring Out(const wchar_t* name) const { return folder.File(std::wstring(L"out\\") + name); }
  // Passing position 0 to rfind makes it a test of the line's start. Other records, such as
  // KillInfoLink, drop out, so the size is the number of conversions that reached the library.
  Lines Calls() const {
    Lines calls;
    for (const std::string& line : LogLines())
      if (line.rfind("MediaConversion", 0) == 0) calls.push_back(line);
    return calls;
  }
  // The end message is the only box of the batch; after it the window is idle.
  void ExpectOneEndMessage() {
    // The caption tells this box from questions and refusals, which are captioned "Orvina".
    HWND box = WaitForBox(kOrvinaCaption, 15000);
    ASSERT_NE(box, nullptr) << "no end message";
    EXPECT_EQ(MessageBoxText(box), L"Conversion ended!");
    ASSERT_TRUE(Click(box, IDOK));
    // A further box, say one for each file, would keep this list from emptying and fail the wait.
    ASSERT_TRUE(WaitFor([&] { return OwnedDialogs(window).empty(); }));
    EXPECT_TRUE(IsEnabled(window, IDC_CONVERT));
    EXPECT_FALSE(IsEnabled(window, IDC_STOP));
  }
};

TEST_F(Batch, RunsThreeFilesGoesOnAfterAFailureAndEndsOnce) {
  StartWithFiles("Progress=50,100\r\nStepMs=30\r\nMessages=half|done\r\nFails=b.wav\r\n");
  Type(folder.File(L"in"), Out(L"*.mp3"));
  PostClick(window, IDC_CONVERT);
  ExpectOneEndMessage();
  // Three lines for each of three files, then the totals and the failed name, make 11. The failed
  // b.wav still shows both of its messages, and c.wav follows it.
  EXPECT_EQ(ListLines(window, IDC_INFO_LIST),
            (WideLines{L"File 1 of 3: " + In(L"a.wav"), L"half", L"done", L"File 2 of 3: " + In(L"b.wav"), L"half",
                       L"done", L"File 3 of 3: " + In(L"c.wav"), L"half", L"done",
                       L"3 files: 2 converted, 1 failed, 0 skipped.", L"Failed: " + In(L"b.wav")}));
  EXPECT_EQ(ProgressPos(window, IDC_PROGRESS), 100);

  // The same files pressed one at a time reach the library with the same calls and records.
  const Lines batch = LogLines();
  for (const wchar_t* name : {L"a", L"b", L"c"}) {
    // Gives by hand the names the pattern gave the batch: a.wav goes to a.mp3.
    Type(In((std::wstring(name) + L".wav").c_str()), Out((std::wstring(name) + L".mp3").c_str()));
    ConvertAndWaitForTheEnd();
  }
  const Lines all = LogLines();
  // The log still holds the batch, so the three single presses must exactly double it. This is
  // fatal because the next line takes the second half by the batch's size.
  ASSERT_EQ(all.size(), 2 * batch.size());
  EXPECT_EQ(Lines(all.begin() + static_cast<long>(batch.size()), all.end()), batch);
  EXPECT_EQ(Calls().size(), 6u);
}

TEST_F(Batch, StopInTheSecondFileEndsItAndTheRest) {
  StartWithFiles("Progress=100\r\nStopEnds=1\r\nHolds=b.wav\r\n");
  Type(folder.File(L"in\\*.wav"), folder.File(L"out"));
  PostClick(window, IDC_CONVERT);
  // Stop must come while b.wav is running. Pressed during a.wav, it would leave one call in the
  // log and other totals.
  ASSERT_TRUE(WaitFor([&] { return Calls().size() == 2; }));
  ASSERT_TRUE(Click(window, IDC_STOP));
  ExpectOneEndMessage();
  EXPECT_EQ(Calls().size(), 2u) << "a file started after Stop";
  const WideLines lines = ListLines(window, IDC_INFO_LIST);
  ASSERT_FALSE(lines.empty());
  // The 2 stopped are b.wav, ended while running, and c.wav, which never started; with the 1
  // converted they make up the 3.
  EXPECT_EQ(lines.back(), L"3 files: 1 converted, 0 failed, 0 skipped, 2 stopped.");
}

TEST_F(Batch, ClosingDuringTheBatchEndsTheRunningFileAndStartsNoOther) {
  StartWithFiles("Progress=100\r\nStopEnds=1\r\nHolds=b.wav\r\n");
  Type(folder.File(L"in"), folder.File(L"out\\"));
  PostClick(window, IDC_CONVERT);
  ASSERT_TRUE(WaitFor([&] { return Calls().size() == 2; }));
  // Posted, so the test does not wait inside the window's handler. Nobody answers a box after
  // this, so the program has to exit without an end message to click.
  PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(app.WaitForExit(10000)) << "the window did not close";
  EXPECT_EQ(app.ExitCode(), 0u);
  EXPECT_EQ(Calls().size(), 2u);
  // The log is a file in the case folder and can still be read after the exit. With this record
  // last, no conversion came after it.
  EXPECT_EQ(LogLines().back(), "KillInfoLink");
}

TEST_F(Batch, AsksOnceAboutExistingOutputsAndNoSkipsThem) {
  StartWithFiles("Progress=100\r\n");
  folder.WriteText(L"out\\a.mp3", "old");
  folder.WriteText(L"out\\c.mp3", "old");
  Type(folder.File(L"in"), Out(L"*.mp3"));
  PostClick(window, IDC_CONVERT);
  HWND box = WaitForBox(L"Orvina");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), L"2 of the 3 outputs already exist. Replace them?");
  EXPECT_NE(GetDlgItem(box, IDYES), nullptr);
  EXPECT_NE(GetDlgItem(box, IDCANCEL), nullptr);
  ASSERT_TRUE(Click(box, IDNO));
  ExpectOneEndMessage();
  EXPECT_EQ(Calls().size(), 1u);
  const WideLines lines = ListLines(window, IDC_INFO_LIST);
  // Guards the indexes 0 and 2 read below.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], L"Skipped, its output already exists: " + In(L"a.wav"));
  // The number is the file's place among all three inputs, so b.wav is 2 although it is the only
  // one converted.
  EXPECT_EQ(lines[2], L"File 2 of 3: " + In(L"b.wav"));
}

TEST_F(Batch, NothingMatchingIsRefusedWithTheStandardMessage) {
  StartWithFiles("Progress=100\r\n");
  Type(folder.File(L"in\\*.ogg"), Out(L"*.mp3"));
  PostClick(window, IDC_CONVERT);
  HWND box = WaitForBox(L"Orvina");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), L"No file matches " + folder.File(L"in\\*.ogg") + L".");
  EXPECT_TRUE(HasIcon(box));
  ASSERT_TRUE(Click(box, IDOK));
  ASSERT_TRUE(WaitFor([&] { return OwnedDialogs(window).empty(); }));
  EXPECT_TRUE(Calls().empty());
}

TEST_F(Batch, TheTracksOfTheDiscReadByTheTrackDialogGoToOneFileEach) {
  CreateDirectoryW(folder.File(L"out").c_str(), nullptr);
  // The inputs are tracks 1 to 3 of a simulated disc in drive D, so this case needs no "in"
  // folder.
  Start("Progress=100\r\n", "[Drives]\r\nLetters=D\r\n[D]\r\nFirstTrack=1\r\nLastTrack=3\r\n");
  ChooseMode(IDC_CD_MODE);
  PostClick(window, IDC_BROWSE_INPUT);
  HWND tracks = app.WaitForOwnedDialog(window, L"SelectCDTrack");
  ASSERT_NE(tracks, nullptr);
  // Cancelled, so the dialog fills in no path; the case types its own pattern once the dialog has
  // read the disc.
  ASSERT_TRUE(Click(tracks, IDC_TRACK_CANCEL));
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(tracks); }));
  Type(L"D:\\Track*", Out(L"*.wav"));
  PostClick(window, IDC_CONVERT);
  ExpectOneEndMessage();
  Lines inputs;
  for (const std::string& line : LogLines()) {
    if (line.rfind("CompactDiskConversion", 0) != 0) continue;
    const std::size_t output = line.find("\toutputPath=");
    // The search starts one past the tab that opens the outputPath field, so it finds the tab
    // ending that field. The name, input and output stay, and later fields are cut off.
    inputs.push_back(line.substr(0, line.find('\t', output + 1)));
  }
  const std::string out = Narrow(Out(L""));
  // The star stands for Track01, so *.wav gives Track01.wav, and the library is handed that name
  // with .mp3 added. The input gains .cda here, while the window's list shows it without.
  EXPECT_EQ(inputs, (Lines{"CompactDiskConversion\tinputPath=D:\\Track01.cda\toutputPath=" + out + "Track01.wav.mp3",
                           "CompactDiskConversion\tinputPath=D:\\Track02.cda\toutputPath=" + out + "Track02.wav.mp3",
                           "CompactDiskConversion\tinputPath=D:\\Track03.cda\toutputPath=" + out + "Track03.wav.mp3"}));
  EXPECT_EQ(ListLines(window, IDC_INFO_LIST).front(), L"File 1 of 3: D:\\Track01");
}

TEST_F(Batch, BrowsingForSeveralInputsPutsTheirQuotedListInTheBox) {
  StartWithFiles("Progress=100\r\n");
  // The dialog is answered with bare names, and the box must then hold full paths in this folder.
  SetItemText(window, IDC_INPUT_PATH, folder.File(L"in\\a.wav"));
  PostClick(window, IDC_BROWSE_INPUT);
  HWND open = app.WaitForOwnedDialog(window);
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(ChooseInFileDialog(open, L"\"a.wav\" \"c.wav\""));
  EXPECT_TRUE(WaitFor([&] { return ItemText(window, IDC_INPUT_PATH) == L"\"" + In(L"a.wav") + L"\" \"" + In(L"c.wav") + L"\""; }))
      << Narrow(ItemText(window, IDC_INPUT_PATH));
}

}  // namespace
}  // namespace e2e
