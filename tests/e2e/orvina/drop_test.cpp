// Files dragged from the Linux side onto the window: Wine turns the X drag and drop into a real
// drop, a WM_DROPFILES whose HDROP is memory of the program, as a drag from Explorer would be.
#include <algorithm>
#include <string>
#include <vector>

#include "orvina/window/window_texts.h"
#include "orvina_session.h"
#include "tests/e2e/driver/host_command.h"
#include "tests/e2e/driver/media_files.h"

namespace e2e {
namespace {

// Runs the drag source as a host command against the real window. A drop reaches the program on
// its own time, so the cases check the exit code first and then poll the box or the list.
class DroppingFiles : public OrvinaSession {
 protected:
  // Drags the case folder's files onto the middle of the control, or a point of the window
  // outside both boxes when id is 0; gives the drag source's exit code.
  int DropOn(int id, const std::vector<std::wstring>& names) {
    RECT box = {};
    // Screen coordinates, as the drag source needs. For id 0 the middle of the info list serves as
    // the point outside both boxes.
    GetWindowRect(GetDlgItem(window, id != 0 ? id : IDC_INFO_LIST), &box);
    std::vector<std::string> words = {HostText(EnvPath(L"E2E_XDND_DROP")),
                                      std::to_string((box.left + box.right) / 2),
                                      std::to_string((box.top + box.bottom) / 2)};
    for (const auto& name : names) words.push_back(std::string("file://").append(HostPath(folder.File(name))));
    std::string command;
    // Each word is quoted by itself, so a blank in a path does not split it into two arguments.
    for (const auto& word : words) command.append(ShellQuote(word)).append(" ");
    const auto run = RunOnHost(folder.Path(), command);
    // A command that could not be run gives -1, which fails the callers' comparison with 0.
    return run ? run->exitCode : -1;
  }
  // Matches a whole line and reads the list afresh on each call, so it can be polled inside
  // WaitFor.
  bool ListHas(const std::wstring& line) {
    const auto lines = ListLines(window, IDC_INFO_LIST);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  void SetUp() override {
    // A fatal failure in SetUp keeps the case's body from running, so no drop is tried without a
    // drag source.
    ASSERT_FALSE(EnvPath(L"E2E_XDND_DROP").empty()) << "the harness names the drag source";
    ASSERT_FALSE(HostPath(folder.Path()).empty()) << "the work folder must be on Wine's Z: drive";
    for (const wchar_t* name : {L"song.wav", L"other.wav", L"out.mp3"}) folder.WriteText(name, "RIFF");
  }
};

TEST_F(DroppingFiles, FillTheBoxUnderTheDropWithAFileAFolderOrAListAndChangeNothingDuringAJob) {
  ASSERT_TRUE(CreateDirectoryW(folder.File(L"album").c_str(), nullptr));
  // 100 steps of 2000 ms take about 200 seconds, longer than the waits below, so the job is still
  // running when the late drop and Stop arrive.
  Start(LongScript());
  ChooseMode(IDC_MEDIA_MODE);
  // Exit code 0 speaks for the drag source only; whether the window took the files is seen in the
  // box.
  ASSERT_EQ(DropOn(IDC_INPUT_PATH, {L"song.wav", L"other.wav"}), 0);
  const std::wstring list = L"\"" + folder.File(L"song.wav") + L"\" \"" + folder.File(L"other.wav") + L"\"";
  ASSERT_TRUE(WaitFor([&] { return ItemText(window, IDC_INPUT_PATH) == list; }))
      << "several files give their quoted list: " << Narrow(ItemText(window, IDC_INPUT_PATH));
  // The comparison is with the whole text, so a drop has to replace the list already there, not
  // add to it.
  ASSERT_EQ(DropOn(IDC_INPUT_PATH, {L"album"}), 0);
  ASSERT_TRUE(WaitFor([&] { return ItemText(window, IDC_INPUT_PATH) == folder.File(L"album"); }))
      << "a folder goes in the box";
  ASSERT_EQ(DropOn(IDC_OUTPUT_PATH, {L"out.mp3"}), 0);
  ASSERT_TRUE(WaitFor([&] { return ItemText(window, IDC_OUTPUT_PATH) == folder.File(L"out.mp3"); }));
  ASSERT_EQ(DropOn(0, {L"other.wav"}), 0);
  ASSERT_TRUE(WaitFor([&] { return ItemText(window, IDC_INPUT_PATH) == folder.File(L"other.wav"); }))
      << "a drop elsewhere goes to the input";
  // Leaves song.wav as the job's input, so the other.wav dropped during the job would show if it
  // were taken.
  ASSERT_EQ(DropOn(IDC_INPUT_PATH, {L"song.wav"}), 0);
  ASSERT_TRUE(WaitFor([&] { return ItemText(window, IDC_INPUT_PATH) == folder.File(L"song.wav"); }));
  EXPECT_EQ(ItemText(window, IDC_OUTPUT_PATH), folder.File(L"out.mp3"));

  // An empty list here means that the refusal line looked for later can only come from the drop
  // made during the job.
  EXPECT_TRUE(ListLines(window, IDC_INFO_LIST).empty()) << "no drop was refused";

  PostClick(window, IDC_CONVERT);
  // The dropped output exists, so replacing it is asked first.
  HWND question = WaitForBox(L"Orvina");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(Click(question, IDYES));
  ASSERT_TRUE(WaitForTheCall());
  ASSERT_EQ(DropOn(IDC_INPUT_PATH, {L"other.wav"}), 0);
  // The line is awaited before the box is read. Read at once, the box would show song.wav even if
  // the drop were about to change it.
  ASSERT_TRUE(WaitFor([&] { return ListHas(kDropDuringJob); })) << "no line for the refused drop";
  EXPECT_EQ(ItemText(window, IDC_INPUT_PATH), folder.File(L"song.wav"));
  ASSERT_TRUE(Click(window, IDC_STOP));
  // Five seconds is far less than the script's 200, so the end has to come from Stop.
  HWND box = WaitForBox(kOrvinaCaption, 5000);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Click(box, IDOK));
  // The tab after the name ends the field, so a longer path that merely begins the same does not
  // match.
  EXPECT_NE(LogLines().front().find("inputPath=" + Narrow(folder.File(L"song.wav")) + "\t"), std::string::npos)
      << LogLines().front();
}

// Save As asks before it names an existing file; a drop never did, so Convert asks.
TEST_F(DroppingFiles, AnExistingFileDroppedOnTheOutputBoxIsReplacedOnlyAfterTheQuestion) {
  const Bytes tone = SineWav(1.0, 8000, 1);
  folder.WriteBytes(L"tone.wav", tone);
  folder.WriteText(L"earlier.mp3", "an earlier output");
  StartShipped();
  ChooseMode(IDC_MEDIA_MODE);
  ASSERT_TRUE(SetItemText(window, IDC_INPUT_PATH, folder.File(L"tone.wav")));
  ASSERT_EQ(DropOn(IDC_OUTPUT_PATH, {L"earlier.mp3"}), 0);
  ASSERT_TRUE(WaitFor([&] { return ItemText(window, IDC_OUTPUT_PATH) == folder.File(L"earlier.mp3"); }));

  // No comes first, because Yes destroys the text that No has to preserve. The second press uses
  // the same typed paths, so the question has to come again.
  for (const int answer : {IDNO, IDYES}) {
    PostClick(window, IDC_CONVERT);
    HWND box = WaitForBox(L"Orvina");
    ASSERT_NE(box, nullptr) << "no question before the dropped file is replaced";
    EXPECT_EQ(MessageBoxText(box), L"The output already exists. Replace it?");
    ASSERT_TRUE(Click(box, answer));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    if (answer == IDNO) {
      // This line shows that the answer has been handled; only then does the absence of a box mean
      // that no job began.
      ASSERT_TRUE(WaitFor([&] { return ListHas(kEveryOutputKept); }));
      EXPECT_TRUE(OwnedDialogs(window).empty()) << "no job after No";
      EXPECT_EQ(folder.ReadText(L"earlier.mp3"), "an earlier output");
      continue;
    }
    HWND end = WaitForBox(kOrvinaCaption, 30000);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(MessageBoxText(end), L"Conversion ended!");
    ASSERT_TRUE(Click(end, IDOK));
    // The earlier text is no MP3, so a result here means the file was really replaced.
    const auto mp3 = ReadMp3(folder.ReadBytes(L"earlier.mp3"));
    ASSERT_TRUE(mp3.has_value()) << "Yes replaces the dropped file with the conversion";
    // MP3 sound is stored in whole frames with padding, so the length is not exact; 0.9 to 1.1
    // seconds passes.
    EXPECT_NEAR(mp3->decodedSeconds, 1.0, 0.1);
  }
  EXPECT_EQ(folder.ReadBytes(L"tone.wav"), tone);
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

}  // namespace
}  // namespace e2e
