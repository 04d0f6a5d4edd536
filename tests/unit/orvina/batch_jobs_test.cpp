/*
 * Drives the window's logic through whole batches with fakes for the library, the disk, the view
 * and the job runner. ConvertBatch presses Convert, runs the waiting job on the test's own thread
 * and then the tasks the window put off, so a batch is over when it returns. A hook inside each
 * fake library call plays the timer and lets a test step in while a file is running. The results
 * are read from the inputs the library got, the lines in the list and the shared event log. That
 * log keeps growing over several batches unless a test clears it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "doubles/cd/fake_cd_device.h"
#include "tests/unit/orvina/fakes/converter_rig.h"

namespace {

using Lines = std::deque<std::wstring>;
using Strings = std::vector<std::string>;

const std::string kEnded = "Box PMP Orvina Tool - Conversion ended!";

// A batch is three WAV files in one folder and an empty output folder. Tests add to these or
// change them before they press Convert.
class BatchJob : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const wchar_t* name : {L"a.wav", L"b.wav", L"c.wav"}) rig.fileSystem.Add(std::wstring(L"C:\\Music\\") + name);
    rig.fileSystem.AddFolder(L"C:\\Out");
    rig.ClickMode(IDC_MEDIA_MODE);
  }
  // Each call links one message and reports the given percent.
  void ConvertBatch(const std::wstring& input = L"C:\\Music", const std::wstring& output = L"C:\\Out\\*.mp3") {
    rig.Type(input, output);
    // The tick is called by hand because the job holds the only thread here. It comes after the
    // message and the percent are set, so it finds both, and the bar is noted right after it.
    rig.converter.duringCall = [&] {
      rig.converter.Link("converting " + rig.converter.inputs.back());
      rig.converter.progressValue = 50;
      rig.logic.OnTimer();
      progress.push_back(rig.view.progress);
      // The hook gets the number of calls so far, counted from 1 and taken from the inputs. A test
      // that runs several batches has to clear the inputs for the count to start again.
      if (duringCall) duringCall(rig.converter.inputs.size());
    };
    rig.logic.OnConvert();
    // A batch that is refused or cancelled at the question leaves no job behind, so there may be
    // nothing to run.
    if (rig.jobs.pending) rig.jobs.RunPending();
    // The end steps are put off to the window and run after the job, so without this line the end
    // message would be missing from the log.
    rig.view.RunLaterTasks();
  }
  long Count(const std::string& event) const { return std::count(rig.events.begin(), rig.events.end(), event); }

  ConverterRig rig;
  std::vector<int> progress;
  std::function<void(std::size_t call)> duringCall;
};

TEST_F(BatchJob, RunsEachFileInTurnAndGoesOnAfterAFailure) {
  // One status for each call in order; the 1 makes b.wav fail.
  rig.converter.statuses = {0, 1, 0};
  duringCall = [&](std::size_t) { EXPECT_FALSE(rig.view.IsEnabled(IDC_CONVERT)) << "the controls stay held between files"; };
  ConvertBatch();
  EXPECT_EQ(rig.converter.inputs, (Strings{"C:\\Music\\a.wav", "C:\\Music\\b.wav", "C:\\Music\\c.wav"}));
  // The fake keeps the last output, so this is the third file's: the * of the pattern was replaced
  // by the input's name without its extension.
  EXPECT_EQ(rig.converter.mediaOutput, "C:\\Out\\c.mp3");
  EXPECT_EQ(rig.view.lines, (Lines{L"File 1 of 3: C:\\Music\\a.wav", L"converting C:\\Music\\a.wav",
                                   L"File 2 of 3: C:\\Music\\b.wav", L"converting C:\\Music\\b.wav",
                                   L"File 3 of 3: C:\\Music\\c.wav", L"converting C:\\Music\\c.wav",
                                   L"3 files: 2 converted, 1 failed, 0 skipped.", L"Failed: C:\\Music\\b.wav"}));
  // At 50 percent of each file the bar is 50 / 3 = 16, then 150 / 3 = 50, then 250 / 3 = 83, all
  // rounded down. The failed file counts as done like the others.
  EXPECT_EQ(progress, (std::vector<int>{16, 50, 83})) << "files done and the running file's percent, over 3";
  // Each file is a job of its own for the library: timer, chain and cursor as between two presses.
  EXPECT_EQ(Count("ResetList"), 1);
  EXPECT_EQ(Count("StartTimer"), 3);
  EXPECT_EQ(Count("StopTimer"), 3);
  EXPECT_EQ(Count("KillInfoLink"), 3);
  EXPECT_EQ(Count(kEnded), 1);
  EXPECT_EQ(rig.events.back(), kEnded);
  // Stop is the one control left disabled, as before the press.
  EXPECT_EQ(rig.view.disabled, std::set<int>{IDC_STOP});
}

TEST_F(BatchJob, EachFileReachesTheLibraryAsASinglePressWouldSendIt) {
  // The output is a bare folder here, and the names still end in .mp3, just like those typed out
  // for the single presses below.
  ConvertBatch(L"C:\\Music\\*.wav", L"C:\\Out");
  const Strings batchInputs = rig.converter.inputs;
  // A second rig starts with no trace of the batch, so the two runs can be compared call by call.
  ConverterRig single;
  single.ClickMode(IDC_MEDIA_MODE);
  for (const wchar_t* name : {L"a", L"b", L"c"}) {
    single.Type(std::wstring(L"C:\\Music\\") + name + L".wav", std::wstring(L"C:\\Out\\") + name + L".mp3");
    single.logic.OnConvert();
    single.jobs.RunPending();
    single.view.RunLaterTasks();
  }
  EXPECT_EQ(batchInputs, single.converter.inputs);
  EXPECT_EQ(rig.converter.mediaOutput, single.converter.mediaOutput);
  EXPECT_STREQ(rig.converter.media.sampleRate, single.converter.media.sampleRate);
}

TEST_F(BatchJob, StopEndsTheRunningFileAndTheRestWhereverItComes) {
  struct Case {
    bool duringTheCall;  // during the second call, or just after the first returned
    int secondStatus;    // what the second call gives: 1 when the stop ended it
    std::size_t calls;
    const wchar_t* summary;
  };
  // A call that the stop reached only as it returned has written its output: converted.
  const Case cases[] = {
      {true, 1, 2, L"3 files: 1 converted, 0 failed, 0 skipped, 2 stopped."},
      {true, 0, 2, L"3 files: 2 converted, 0 failed, 0 skipped, 1 stopped."},
      {false, 0, 1, L"3 files: 1 converted, 0 failed, 0 skipped, 2 stopped."},
  };
  for (const Case& c : cases) {
    // The cases share one rig. The mode is chosen again and the inputs are emptied, since both
    // hooks below go by the number of calls made.
    rig.ClickMode(IDC_MEDIA_MODE);
    rig.converter.inputs.clear();
    rig.converter.statuses = {0, c.secondStatus};
    duringCall = [&](std::size_t call) {
      // Stopping inside the second call leaves it to the call's status to say how the file ended:
      // 1 counts it as stopped, 0 as converted. The third file is stopped in both cases.
      if (c.duringTheCall && call == 2) rig.logic.OnStop();
    };
    // This hook runs between the steps that close one file and open the next. The check for one
    // input picks the gap after the first file, where no call is running that a stop could end.
    rig.BetweenTheEndSteps([&] {
      if (!c.duringTheCall && rig.converter.inputs.size() == 1) rig.logic.OnStop();
    });
    ConvertBatch();
    EXPECT_EQ(rig.converter.inputs.size(), c.calls);
    EXPECT_EQ(rig.view.lines.back(), c.summary);
    EXPECT_EQ(Count(kEnded), 1);
    EXPECT_EQ(rig.view.disabled, std::set<int>{IDC_STOP}) << "the controls are back";
    // Cleared so that the next case again finds one end message and not two.
    rig.events.clear();
  }
}

TEST_F(BatchJob, StopInImageModeLetsTheRunningPictureEndAndStartsNoOther) {
  for (const wchar_t* name : {L"a.bmp", L"b.bmp", L"c.bmp"}) rig.fileSystem.Add(std::wstring(L"C:\\Pics\\") + name);
  // A picture's data has to be there for the image mode to convert it, so the fake answers with a
  // small 4 x 4 one for every input.
  rig.converter.imageInfo = ImageInfo{4, 4, 24};
  rig.ClickMode(IDC_IMAGE_MODE);
  duringCall = [&](std::size_t call) {
    // The second picture is already with the library when Stop comes. It is finished and counted
    // as converted, StopMedia is not called, and the third is the one told as stopped.
    if (call == 2) rig.logic.OnStop();
  };
  ConvertBatch(L"C:\\Pics", L"C:\\Out");
  EXPECT_EQ(rig.converter.inputs, (Strings{"C:\\Pics\\a.bmp", "C:\\Pics\\b.bmp"}));
  EXPECT_EQ(rig.view.lines.back(), L"3 files: 2 converted, 0 failed, 0 skipped, 1 stopped.");
  EXPECT_EQ(Count("StopMedia"), 0);
}

TEST_F(BatchJob, TheSessionEndingBetweenTwoFilesStartsNoFurtherFile) {
  // The check limits the session's end to the gap after the first file; the two files not yet
  // begun are then counted as stopped.
  rig.BetweenTheEndSteps([&] {
    if (rig.converter.inputs.size() == 1) rig.logic.OnEndSession();
  });
  ConvertBatch();
  EXPECT_EQ(rig.converter.inputs.size(), 1u);
  EXPECT_EQ(rig.view.lines.back(), L"3 files: 1 converted, 0 failed, 0 skipped, 2 stopped.");
}

TEST_F(BatchJob, ClosingDuringABatchEndsTheRunningFileAndStartsNoOther) {
  duringCall = [&](std::size_t call) {
    if (call == 2) {
      // OnCancel answers false because the dialog cannot close while a call is running. It stops
      // the media call, and the dialog ends once the job has come back.
      EXPECT_FALSE(rig.logic.OnCancel());
    }
  };
  ConvertBatch();
  EXPECT_EQ(rig.converter.inputs.size(), 2u);
  EXPECT_EQ(Count("StopMedia"), 1);
  // The dialog's end is the last event, with IDCANCEL (2) as its result, and no end message is
  // shown to a user who has already closed the window.
  EXPECT_EQ(rig.events.back(), "EndDialog 2");
  EXPECT_EQ(Count(kEnded), 0);
}

// Adding a line to a drawn list costs milliseconds: between two files the job's thread hands its
// lines over and goes on, and the window shows them at its next tick, before what that tick finds.
TEST_F(BatchJob, TheJobsLinesWaitForTheNextTickAndComeInOrder) {
  // Holds the list as it stood when each call began, before that call's own tick.
  std::vector<Lines> atCallStart;
  rig.Type(L"C:\\Music", L"C:\\Out\\*.mp3");
  rig.converter.duringCall = [&] {
    atCallStart.push_back(rig.view.lines);
    const std::string input = rig.converter.inputs.back();
    rig.converter.Link("converting " + input);
    rig.logic.OnTimer();
    // Linked after the tick, so "done" waits for the next one. That is why the second call begins
    // with two lines in the list and not three.
    rig.converter.Link("done " + input);
  };
  // The deferred tasks are left alone here on purpose of the check below: the lines must be
  // complete when the job is over, before the window's end steps run.
  rig.logic.OnConvert();
  rig.jobs.RunPending();
  ASSERT_EQ(atCallStart.size(), 3u);
  EXPECT_EQ(atCallStart[0], Lines{});
  EXPECT_EQ(atCallStart[1], (Lines{L"File 1 of 3: C:\\Music\\a.wav", L"converting C:\\Music\\a.wav"}));
  EXPECT_EQ(rig.view.lines,
            (Lines{L"File 1 of 3: C:\\Music\\a.wav", L"converting C:\\Music\\a.wav", L"done C:\\Music\\a.wav",
                   L"File 2 of 3: C:\\Music\\b.wav", L"converting C:\\Music\\b.wav", L"done C:\\Music\\b.wav",
                   L"File 3 of 3: C:\\Music\\c.wav", L"converting C:\\Music\\c.wav", L"done C:\\Music\\c.wav",
                   L"3 files: 3 converted, 0 failed, 0 skipped."}))
      << "the last file's and the summary's lines are in before the end message";
  // Three lines for each of three files and the summary make ten, so index 9 is the last line and
  // the list is scrolled to its end.
  EXPECT_EQ(rig.view.topLine, 9);
  EXPECT_FALSE(rig.view.redrawHeld);
}

// The library still gives the last call's 100 % until the next call has begun.
TEST_F(BatchJob, TheBarNeverRunsAheadOfTheFilesDoneBetweenFiles) {
  std::vector<std::pair<int, std::size_t>> ticks;  // the bar, and the calls made by then
  // A tick is forced before every deferred task, which is where the bar could be read between two
  // files.
  rig.view.beforeTask = [&] {
    rig.logic.OnTimer();
    ticks.emplace_back(rig.view.progress, rig.converter.inputs.size());
  };
  // Runs after the tick of the call, so the 100 is first seen once the file is over. Counting it
  // again for the next file would give (100 + 100) / 3 = 66 after one call, above the 33 allowed
  // below.
  duringCall = [&](std::size_t) { rig.converter.progressValue = 100; };
  ConvertBatch();
  ASSERT_EQ(rig.converter.inputs.size(), 3u);
  for (const auto& [bar, calls] : ticks) EXPECT_LE(bar, static_cast<int>(calls * 100 / 3)) << calls << " calls";
  EXPECT_EQ(rig.view.progress, 100);
}

TEST_F(BatchJob, AsksOnceAboutExistingOutputsAndSkipsThemOnNo) {
  rig.fileSystem.Add(L"C:\\Out\\a.mp3");
  rig.fileSystem.Add(L"C:\\Out\\c.mp3");
  const std::string question = "Ask Orvina 2 of the 3 outputs already exist. Replace them?";

  // Cancel leaves the question as the one event: no list is reset, no timer started and nothing
  // converted.
  rig.boxes.answer = Answer::Cancel;
  ConvertBatch();
  EXPECT_EQ(rig.events, Strings{question});
  EXPECT_TRUE(rig.converter.inputs.empty());

  rig.events.clear();
  // No skips the two outputs that exist and converts the rest. The file that runs keeps its place
  // in the whole batch, 2 of 3, while the bar counts one file and so stands at its plain 50.
  rig.boxes.answer = Answer::No;
  ConvertBatch();
  EXPECT_EQ(rig.converter.inputs, Strings{"C:\\Music\\b.wav"});
  EXPECT_EQ(rig.view.lines, (Lines{L"Skipped, its output already exists: C:\\Music\\a.wav",
                                   L"Skipped, its output already exists: C:\\Music\\c.wav",
                                   L"File 2 of 3: C:\\Music\\b.wav", L"converting C:\\Music\\b.wav",
                                   L"3 files: 1 converted, 0 failed, 2 skipped.", L"Skipped: C:\\Music\\a.wav",
                                   L"Skipped: C:\\Music\\c.wav"}));
  EXPECT_EQ(progress.back(), 50) << "the bar spans the files that run";

  rig.boxes.answer = Answer::Yes;
  rig.converter.inputs.clear();
  ConvertBatch();
  EXPECT_EQ(rig.converter.inputs.size(), 3u);

  // No to every output: one line says why nothing ran.
  rig.fileSystem.Add(L"C:\\Out\\b.mp3");
  // With b.mp3 added all three outputs exist, so No leaves nothing to run. The list is emptied
  // first to show that a single line replaces the per-file lines and the summary.
  rig.boxes.answer = Answer::No;
  rig.converter.inputs.clear();
  rig.view.lines.clear();
  ConvertBatch();
  EXPECT_TRUE(rig.converter.inputs.empty());
  EXPECT_EQ(rig.view.lines, Lines{kEveryOutputKept});
}

TEST_F(BatchJob, ABatchThatCannotRunIsRefusedWithTheStandardBox) {
  ConvertBatch(L"C:\\Music\\*.ogg");
  ConvertBatch(L"C:\\Music\\*.wav", L"C:\\Out\\one.mp3");
  // The two boxes are the whole log, so neither batch got as far as starting. The first pattern
  // matches no file; the second would send three inputs to one output.
  EXPECT_EQ(rig.events, (Strings{"Box Orvina ! No file matches C:\\Music\\*.ogg.",
                                 "Box Orvina ! Several inputs need an output folder or a pattern such as C:\\Out\\*.mp3"}));
  EXPECT_TRUE(rig.view.IsEnabled(IDC_CONVERT));
}

TEST_F(BatchJob, SaysFirstHowManyHiddenFilesItLeftOut) {
  // The second argument marks the file as hidden. Even a pattern of * leaves such files out, and
  // the numbering counts the three that remain.
  rig.fileSystem.Add(L"C:\\Music\\._a.wav", true);
  rig.fileSystem.Add(L"C:\\Music\\desktop.ini", true);
  ConvertBatch(L"C:\\Music\\*");
  EXPECT_EQ(rig.converter.inputs, (Strings{"C:\\Music\\a.wav", "C:\\Music\\b.wav", "C:\\Music\\c.wav"}));
  ASSERT_FALSE(rig.view.lines.empty());
  EXPECT_EQ(rig.view.lines[0], L"2 hidden or system files were left out, as Explorer does not show them.");
  EXPECT_EQ(rig.view.lines[1], L"File 1 of 3: C:\\Music\\a.wav");
}

TEST_F(BatchJob, AFolderSaysFirstWhichFilesItLeftOutThenConvertsTheRest) {
  rig.fileSystem.Add(L"C:\\Music\\._a.wav", true);
  // Two of the three share an extension: the line counts three files but names .txt once. A folder
  // typed as input takes the media files in it and reports the others by type.
  for (const wchar_t* name : {L"d.nfo", L"e.txt", L"f.txt"}) rig.fileSystem.Add(std::wstring(L"C:\\Music\\") + name);
  ConvertBatch();
  EXPECT_EQ(rig.converter.inputs, (Strings{"C:\\Music\\a.wav", "C:\\Music\\b.wav", "C:\\Music\\c.wav"}));
  ASSERT_GE(rig.view.lines.size(), 3u);
  EXPECT_EQ(rig.view.lines[0], L"1 hidden or system file was left out, as Explorer does not show them.");
  EXPECT_EQ(rig.view.lines[1], L"3 files of other types were left out: .nfo, .txt.");
  EXPECT_EQ(rig.view.lines[2], L"File 1 of 3: C:\\Music\\a.wav");
}

TEST_F(BatchJob, AFileThatVanishedOrThatTheCodePageCannotNameFailsWithALineAndTheBatchGoesOn) {
  // This name has no short form in the fake, so the converter cannot be given any path for it.
  rig.fileSystem.Add(L"C:\\Music\\\u00E9t\u00E9.wav");
  duringCall = [&](std::size_t call) {
    // The file goes after the list was made. It keeps its number and its place in the total of 4,
    // and fails when its turn comes without a call to the library.
    if (call == 1) rig.fileSystem.Remove(L"C:\\Music\\b.wav");
  };
  ConvertBatch();
  EXPECT_EQ(rig.converter.inputs, (Strings{"C:\\Music\\a.wav", "C:\\Music\\c.wav"}));
  EXPECT_EQ(rig.view.lines[3], L"Failed: C:\\Music\\b.wav is no longer there.");
  // The last five lines are the fourth file's two, the summary and one line for each failure in
  // batch order. The message names the character once although the file name has it twice.
  const Lines end(rig.view.lines.end() - 5, rig.view.lines.end());
  EXPECT_EQ(end, (Lines{L"File 4 of 4: C:\\Music\\\u00E9t\u00E9.wav",
                        L"Failed: C:\\Music\\\u00E9t\u00E9.wav. The converter cannot take the characters \"\u00E9\" of this "
                        L"path on this system, and the disk keeps no short name without them. Rename the file or its "
                        L"folder without them, or choose a folder whose name has none of them.",
                        L"4 files: 2 converted, 2 failed, 0 skipped.", L"Failed: C:\\Music\\b.wav",
                        L"Failed: C:\\Music\\\u00E9t\u00E9.wav"}));
}

TEST_F(BatchJob, AFileTheCodePageCannotNameGoesByItsShortPathAndItsOutputByAStandInThatTakesItsName) {
  const std::wstring summer = L"C:\\Music\\\u00E9t\u00E9.wav";
  const std::wstring standIn = L"C:\\Out\\~orvina-out-77-1.mp3";
  rig.fileSystem.Add(summer);
  rig.names.shortNames = {{summer, L"C:\\Music\\ETE~1.WAV"}};
  duringCall = [&](std::size_t call) {
    if (call == 4) rig.names.existing.insert(standIn);
  };
  ConvertBatch();
  EXPECT_EQ(rig.converter.inputs,
            (Strings{"C:\\Music\\a.wav", "C:\\Music\\b.wav", "C:\\Music\\c.wav", "C:\\Music\\ETE~1.WAV"}));
  EXPECT_EQ(rig.converter.mediaOutput, Narrow(standIn));
  // One rename in all. The three files with plain names are written straight to their outputs.
  EXPECT_EQ(rig.names.replaced,
            (std::vector<std::pair<std::wstring, std::wstring>>{{standIn, L"C:\\Out\\\u00E9t\u00E9.mp3"}}));
  EXPECT_EQ(rig.view.lines.back(), L"4 files: 4 converted, 0 failed, 0 skipped.");
}

// The system stays awake from the press to the end message; the taskbar button shows the whole
// batch's progress and ends in the error state when any file failed.
TEST_F(BatchJob, StaysAwakeForTheWholeBatchAndTheTaskbarEndsInErrorWhenAnyFileFailed) {
  for (const int secondStatus : {0, 1}) {
    rig.power.events.clear();
    rig.taskbar.calls.clear();
    rig.converter.statuses = {0, secondStatus, 0};
    // Checked inside every call; the single acquire and release below then show that the hold
    // spans the batch and is not renewed for each file.
    duringCall = [&](std::size_t) { EXPECT_TRUE(rig.power.Held()); };
    ConvertBatch();
    EXPECT_EQ(rig.power.events, (std::vector<std::wstring>{L"acquire system: Converting media", L"release"}));
    // The same 16, 50 and 83 as the window's bar, after a first 0 at the press. A failure turns
    // the last value into the error state, and a batch without one takes the progress off the
    // button.
    EXPECT_EQ(rig.taskbar.calls, (std::vector<std::string>{"normal 0/100", "normal 16/100", "normal 50/100",
                                                           "normal 83/100", secondStatus ? "error 83/100" : "none"}));
  }
}

TEST_F(BatchJob, CdTracksOfTheDiscGoToOneFileEach) {
  // The tracks come from the disc's table of contents, here 1 to 3, and not from the fake file
  // system.
  rig.disc.m_cdToc = MakeFakeToc(1, 3);
  rig.ClickMode(IDC_CD_MODE);
  ConvertBatch(L"D:\\Track*", L"C:\\Out\\*.wav");
  EXPECT_EQ(rig.converter.inputs, (Strings{"D:\\Track01.cda", "D:\\Track02.cda", "D:\\Track03.cda"}));
  // The pattern gives Track03.wav, and the CD output then gets .mp3 added behind the extension
  // that was typed.
  EXPECT_EQ(rig.converter.cdOutput, "C:\\Out\\Track03.wav.mp3");
  EXPECT_EQ(rig.view.lines[0], L"File 1 of 3: D:\\Track01");
}

}  // namespace
