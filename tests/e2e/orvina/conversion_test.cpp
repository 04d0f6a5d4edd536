/*
 * Runs single conversions through the Orvina window in its media and image modes, and checks which
 * calls reach the library, in what order and with what values. The script given to Start sets the
 * library's progress steps, messages and image answers; then come the mode, the paths and Convert.
 * A media job that runs to its end leaves two log lines, its call and "KillInfoLink", and many
 * checks count on that pair. Other tests stop or close at chosen moments: without a job, just
 * after Convert, in mid call, or at the end message.
 */
#include <string>
#include <vector>

#include "orvina_session.h"
#include "tests/e2e/driver/host_command.h"

namespace e2e {
namespace {

using Lines = std::vector<std::string>;

// Builds the complete log line of a media call, its fields parted by tabs, with the text fields
// empty and both options 0. Comparing the whole line also catches a stray value in a field the
// test does not name. The rate is text, "8000" or "16000".
std::string MediaLine(const std::string& input, const std::string& output, const char* rate) {
  return "MediaConversion\tinputPath=" + input + "\toutputPath=" + output +
         "\ttexts1[0]=\ttexts1[1]=\ttexts1[2]=\ttexts1[3]=\ttexts1[4]=\ttexts1[5]=\tsampleRate=" + rate +
         "\ttexts2[0]=\ttexts2[1]=\toption1=0\toption2=0" + MediaRecordSize();
}

class Conversion : public OrvinaSession {
 protected:
  // A Media job that ends at once; gives the box of its end message.
  HWND ConvertToTheEndMessage() {
    // Returns with the box still open, or null if none came in time, so the caller must check the
    // handle and answer the box itself.
    Start("Progress=100\r\n");
    ChooseMode(IDC_MEDIA_MODE);
    Type(L"C:\\in.wav", L"C:\\out.mp3");
    PostClick(window, IDC_CONVERT);
    return WaitForBox(kOrvinaCaption);
  }
};

TEST_F(Conversion, MediaJobShowsProgressAndEachMessageOnceThenEndsIdle) {
  // Three steps and three messages, so a message lost or listed twice shows up in the comparison
  // of the whole list.
  Start("Progress=10,50,100\r\nStepMs=60\r\nMessages=Opening input|Encoding|Done\r\n");
  ChooseMode(IDC_MEDIA_MODE);
  const std::wstring input = folder.File(L"in.wav"), output = folder.File(L"out");
  Type(input, output);
  ConvertAndWaitForTheEnd();

  // No rate was clicked, so 8000 is the rate the window starts with.
  EXPECT_EQ(LogLines(), (Lines{MediaLine(Narrow(input), Narrow(output), "8000"), "KillInfoLink"}));
  EXPECT_EQ(ListLines(window, IDC_INFO_LIST), (std::vector<std::wstring>{L"Opening input", L"Encoding", L"Done"}));
  EXPECT_EQ(ProgressPos(window, IDC_PROGRESS), 100);
  for (int id : {IDC_RATE_8K, IDC_RATE_16K, IDC_CONVERT, IDC_EXIT, IDC_MEDIA_MODE, IDC_BROWSE_INPUT})
    EXPECT_TRUE(IsEnabled(window, id)) << id;
  EXPECT_FALSE(IsEnabled(window, IDC_STOP));
}

TEST_F(Conversion, MediaJobAt16KPassesTheRateText) {
  Start();
  ChooseMode(IDC_MEDIA_MODE);
  ASSERT_TRUE(Click(window, IDC_RATE_16K));
  Type(L"C:\\in.avi", L"C:\\out.mp3");
  ConvertAndWaitForTheEnd();
  EXPECT_EQ(LogLines().front(), MediaLine("C:\\in.avi", "C:\\out.mp3", "16000"));
}

TEST_F(Conversion, ImageJobAsksForTheImageInfoAndAddsJpg) {
  // Width, height and bits per pixel. The call below carries 640 and 480 unchanged and the depth
  // as bytes less one: 24 / 8 - 1 = 2.
  Start("ImageInfo=640,480,24\r\n");
  ChooseMode(IDC_IMAGE_MODE);
  Type(L"C:\\in.bmp", L"C:\\out\\photo.jpeg");
  ConvertAndWaitForTheEnd();
  // The info call must come before the conversion, which takes its size and depth from the answer.
  // ".jpeg" does not count as the .jpg ending, so the library gets photo.jpeg.jpg.
  EXPECT_EQ(LogLines(), (Lines{"Image_Info\tinputPath=C:\\in.bmp",
                               "ImageConversion\tinputPath=C:\\in.bmp\toutputPath=C:\\out\\photo.jpeg.jpg\toption0=0"
                               "\toption1=-1\toption2=-1\tbytesPerPixelLess1=2\toption3=0\tquality=100\twidth=640"
                               "\theight=480\toffsetX=0\toffsetY=0\tscale=1" +
                                   ImageRecordSize(),
                               "KillInfoLink"}));
  // The box keeps what the user typed, and both rate buttons are enabled after the job.
  EXPECT_EQ(ItemText(window, IDC_OUTPUT_PATH), L"C:\\out\\photo.jpeg");
  EXPECT_TRUE(IsEnabled(window, IDC_RATE_8K));
  EXPECT_TRUE(IsEnabled(window, IDC_RATE_16K));
}

TEST_F(Conversion, ImageJobWithoutImageInfoSaysSoAndConvertsNothing) {
  // An empty answer stands for a file that is not a readable image. The job still ends with its
  // message and "KillInfoLink", but no ImageConversion line may appear.
  Start("ImageInfo=\r\n");
  ChooseMode(IDC_IMAGE_MODE);
  Type(L"C:\\notes.txt", L"C:\\out");
  ConvertAndWaitForTheEnd();
  EXPECT_EQ(LogLines(), (Lines{"Image_Info\tinputPath=C:\\notes.txt", "KillInfoLink"}));
  const auto lines = ListLines(window, IDC_INFO_LIST);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(L"nothing was converted"), std::wstring::npos);
}

TEST_F(Conversion, StopEndsAMediaJob) {
  Start(LongScript());
  ChooseMode(IDC_MEDIA_MODE);
  Type(L"C:\\in.wav", L"C:\\out.mp3");
  PostClick(window, IDC_CONVERT);
  // Stop must find the call already running; the stop that comes before the call has a test of its
  // own below.
  ASSERT_TRUE(WaitForTheCall());
  ASSERT_TRUE(Click(window, IDC_STOP));
  HWND box = WaitForBox(kOrvinaCaption, 5000);
  ASSERT_NE(box, nullptr) << "Stop did not end the job";
  EXPECT_EQ(MessageBoxText(box), L"Conversion ended!");
  ASSERT_TRUE(Click(box, IDOK));
  // The stop is asked again at each tick until the call has returned.
  const Lines log = LogLines();
  ASSERT_GE(log.size(), 3u);
  // The first line is the call and the last is "KillInfoLink"; what lies between must be StopMedia
  // alone. In a log of 5 lines, the 3 in the middle are compared with 3 copies. The size check
  // above ensures that there is at least one.
  EXPECT_EQ(Lines(log.begin() + 1, log.end() - 1), Lines(log.size() - 2, "StopMedia"));
  EXPECT_EQ(log.back(), "KillInfoLink");
  EXPECT_EQ(ListLines(window, IDC_INFO_LIST), std::vector<std::wstring>{}) << "stopped before its first step";
}

TEST_F(Conversion, StopWithoutAJobStillReachesTheLibraryExceptInImageMode) {
  Start();
  ChooseMode(IDC_IMAGE_MODE);
  ASSERT_TRUE(Click(window, IDC_STOP));
  ChooseMode(IDC_MEDIA_MODE);
  ASSERT_TRUE(Click(window, IDC_STOP));
  ChooseMode(IDC_CD_MODE);
  ASSERT_TRUE(Click(window, IDC_STOP));
  // Image mode leaves no line of its own, and since no job ran there is no "KillInfoLink" either.
  EXPECT_EQ(LogLines(), (Lines{"StopMedia", "StopCD"}));
  EXPECT_TRUE(OwnedDialogs(window).empty());
}

TEST_F(Conversion, ThousandsOfMessagesInOneStepAllReachTheList) {
  std::string messages;
  std::vector<std::wstring> expected;
  for (int i = 0; i < 2000; ++i) {
    // The separator goes only between messages, giving m0|m1 up to m1999 with no empty entry at
    // either end.
    if (i > 0) messages += '|';
    messages += 'm';
    messages += std::to_string(i);
    expected.push_back(L"m" + std::to_wstring(i));
  }
  Start("Progress=100\r\nMessages=" + messages + "\r\n");
  ChooseMode(IDC_MEDIA_MODE);
  Type(L"C:\\in.wav", L"C:\\out.mp3");
  // Far longer than the waits elsewhere, since 2000 lines have to pass through the window.
  ConvertAndWaitForTheEnd(120000);
  EXPECT_EQ(ListLines(window, IDC_INFO_LIST), expected);
  // The newest lines are in view.
  EXPECT_GT(SendMessageW(GetDlgItem(window, IDC_INFO_LIST), LB_GETTOPINDEX, 0, 0), 1900);
}

TEST_F(Conversion, ConvertPressedTwiceStartsOneJob) {
  Start("Progress=50,100\r\nStepMs=100\r\n");
  ChooseMode(IDC_MEDIA_MODE);
  Type(L"C:\\in.wav", L"C:\\out.mp3");
  // The helper below presses Convert again while the first job is still in its two 100 ms steps. A
  // second job would raise the log from 2 lines to 4.
  PostClick(window, IDC_CONVERT);
  ConvertAndWaitForTheEnd();
  EXPECT_EQ(LogLines().size(), 2u);
  EXPECT_TRUE(OwnedDialogs(window).empty());
}

TEST_F(Conversion, ClosingTheWindowMidJobStopsTheJobAndEndsWithoutTheEndMessage) {
  Start(LongScript());
  ChooseMode(IDC_MEDIA_MODE);
  Type(L"C:\\in.wav", L"C:\\out.mp3");
  PostClick(window, IDC_CONVERT);
  ASSERT_TRUE(WaitForTheCall());
  PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(app.WaitForExit(5000)) << "the window did not close";
  EXPECT_EQ(app.ExitCode(), 0u);
  EXPECT_EQ(LogLines().back(), "KillInfoLink");
  EXPECT_EQ(LogLines()[1], "StopMedia");
}

// A Stop or a close that reaches the window before the job has got to the library.
TEST_F(Conversion, AStopRightAfterConvertEndsTheJobAtOnce) {
  Start(LongScript());
  ChooseMode(IDC_MEDIA_MODE);
  Type(L"C:\\in.wav", L"C:\\out.mp3");
  PostClick(window, IDC_CONVERT);
  // Both clicks are posted back to back with no wait for the call. Posted messages keep their
  // order, so Stop comes after Convert but may arrive before the library has been called.
  PostClick(window, IDC_STOP);
  HWND box = WaitForBox(kOrvinaCaption, 5000);
  ASSERT_NE(box, nullptr) << "the stop was lost";
  ASSERT_TRUE(Click(box, IDOK));
  EXPECT_EQ(LogLines().back(), "KillInfoLink");
}

TEST_F(Conversion, ACloseRightAfterConvertEndsTheWindowAtOnce) {
  Start(LongScript());
  ChooseMode(IDC_MEDIA_MODE);
  Type(L"C:\\in.wav", L"C:\\out.mp3");
  PostClick(window, IDC_CONVERT);
  // The same race with a close: the job must not go on to its natural end before the window goes
  // away.
  PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(app.WaitForExit(5000)) << "the window waited for the whole job";
  EXPECT_EQ(LogLines().back(), "KillInfoLink");
}

TEST_F(Conversion, ClicksFromTheEndMessageOnTakeEffect) {
  HWND box = ConvertToTheEndMessage();
  ASSERT_NE(box, nullptr);
  PostCommand(window, IDC_RATE_16K, BN_CLICKED);
  // Waits for the button while the end message is still open, so the click is shown to work before
  // the box is answered.
  ASSERT_TRUE(WaitFor([&] { return IsChecked(window, IDC_RATE_16K); })) << "16K was held back";
  ASSERT_TRUE(Click(box, IDOK));
  // Convert at once after the box: a second job at 16K.
  PostClick(window, IDC_CONVERT);
  box = WaitForBox(kOrvinaCaption);
  ASSERT_NE(box, nullptr) << "the second Convert started nothing";
  ASSERT_TRUE(Click(box, IDOK));
  const Lines log = LogLines();
  // Two jobs of two lines each; index 2 is the second job's call, which must carry the new rate.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], MediaLine("C:\\in.wav", "C:\\out.mp3", "16000"));
}

TEST_F(Conversion, ClosingAtTheEndMessageCallsTheLibraryNoMore) {
  HWND box = ConvertToTheEndMessage();
  ASSERT_NE(box, nullptr);
  PostMessageW(window, WM_CLOSE, 0, 0);
  // The job is over, so the close is taken at once; the box stays until it is answered. (A message
  // posted just as a box closes can be swallowed by the box's own loop, so the test waits.)
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(window); })) << "the close was held back";
  ASSERT_TRUE(Click(box, IDOK));
  ASSERT_TRUE(app.WaitForExit(5000)) << "the window did not close";
  // Had the close asked the library to stop a job that was already over, a StopMedia line would
  // follow this one.
  EXPECT_EQ(LogLines().back(), "KillInfoLink");
}

// The program asks for the UTF-8 code page, so a name no Western code page holds reaches the
// library whole.
TEST_F(Conversion, NamesOfAnyScriptReachTheLibraryAsUtf8) {
  Start();
  ChooseMode(IDC_MEDIA_MODE);
  // Chinese, Tibetan and Cyrillic letters, which no single Western code page holds, and a space.
  // U+1F3B5 lies beyond 16 bits: it takes two units in a Windows wide string and four bytes in
  // UTF-8, so a conversion made unit by unit would break it.
  const std::wstring input = L"C:\\\u6837\u672C\u0F00 \U0001F3B5.wav", output = L"C:\\\u0432\u044B\u0432\u043E\u0434.mp3";
  Type(input, output);
  ConvertAndWaitForTheEnd();
  ASSERT_FALSE(LogLines().empty());
  EXPECT_EQ(LogLines().front(), MediaLine(HostText(input), HostText(output), "8000"));
}

}  // namespace
}  // namespace e2e
