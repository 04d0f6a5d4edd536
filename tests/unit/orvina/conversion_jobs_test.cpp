/*
 * Runs conversion jobs from the Convert button to the end message, with the window, converter,
 * file names, power and taskbar replaced by fakes. Pressing Convert checks the boxes and leaves a
 * pending job; running it calls the fake converter, where a callback lets a test act in the middle
 * of the call. Another hook acts between the steps that end the job, and the end message waits as
 * a later task until the test runs it. The tests compare the recorded events and the state of the
 * window, so the order of these calls is part of what they check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "doubles/cd/fake_cd_device.h"
#include "tests/unit/orvina/conversion_job.h"

namespace {

// The controls disabled while a job runs. Stop is missing because it works the other way round: it
// is enabled during a job and is the one control disabled when idle.
const std::set<int> kJobHeldControls = {IDC_MEDIA_MODE,   IDC_CD_MODE,    IDC_IMAGE_MODE,  IDC_RATE_8K,
                                        IDC_RATE_16K,     IDC_INPUT_PATH, IDC_OUTPUT_PATH, IDC_BROWSE_INPUT,
                                        IDC_BROWSE_OUTPUT, IDC_PLAY_INPUT, IDC_PLAY_OUTPUT, IDC_CONVERT,
                                        IDC_EXIT};

TEST_F(ConversionJob, RunsItsStepsInOrderAndEndsIdle) {
  Convert(IDC_MEDIA_MODE, L"C:\\in.wav", L"C:\\out");
  // Held on the window's thread before the job thread exists.
  EXPECT_EQ(rig.view.disabled, std::set<int>(kJobHeldControls));
  ASSERT_TRUE(rig.jobs.pending);
  // Set before the job runs, since the callback is called from inside the conversion. It shows
  // that the controls stay held during the call, not just at its start.
  rig.converter.duringCall = [&] { EXPECT_EQ(rig.view.disabled, kJobHeldControls); };
  rig.jobs.RunPending();

  // The end message comes from the window's own thread, after the job thread has said its last.
  const Events expected = {"StartTimer", "OnWindowThread", "ResetList",    "MediaConversion",
                           "OnWindowThread", "OnWindowThread", "StopTimer",
                           "KillInfoLink", "OnWindowThread", "RunLater"};
  // The timer starts before the job's first step and stops before the info link is ended. The
  // message box is not in this list: the last event only schedules it.
  EXPECT_EQ(rig.events, expected);
  EXPECT_EQ(rig.view.disabled, std::set<int>{IDC_STOP});
  // The box appears when the window's thread gets to the scheduled task, after the controls have
  // been released.
  rig.view.RunLaterTasks();
  EXPECT_EQ(rig.events.back(), "Box PMP Orvina Tool - Conversion ended!");
}

TEST_F(ConversionJob, MediaPassesTheOutputAsEnteredAndTheRateText) {
  Convert(IDC_MEDIA_MODE, L"C:\\in.wav", L"C:\\out\\song");
  rig.jobs.RunPending();
  EXPECT_EQ(rig.converter.mediaInput, "C:\\in.wav");
  // No extension is added in Media mode, unlike the CD and Image modes below.
  EXPECT_EQ(rig.converter.mediaOutput, "C:\\out\\song");
  EXPECT_STREQ(rig.converter.media.sampleRate, "8000");

  // Mode and paths stay as the first job left them, so the rate is the one difference between the
  // two records.
  rig.view.ClickRadio(IDC_RATE_16K);
  rig.logic.OnRate16K();
  rig.logic.OnConvert();
  rig.jobs.RunPending();
  EXPECT_STREQ(rig.converter.media.sampleRate, "16000");
}

TEST_F(ConversionJob, CdAddsCdaAndMp3AndPassesTheDriveAndTableOfContents) {
  // An arbitrary handle value that is only compared, to show that the same handle reaches the
  // converter.
  rig.disc.m_hCdDevice = reinterpret_cast<CdHandle>(static_cast<std::intptr_t>(0x44));
  rig.disc.m_cdToc = MakeFakeToc(1, 12);
  Convert(IDC_CD_MODE, L"D:\\Track03", L"C:\\out\\song");
  rig.jobs.RunPending();
  EXPECT_EQ(rig.converter.cdInput, "D:\\Track03.cda");
  EXPECT_EQ(rig.converter.cdOutput, "C:\\out\\song.mp3");
  EXPECT_EQ(rig.converter.cd.drive, rig.disc.m_hCdDevice);
  // Compares the tables byte for byte, so a track entry lost on the way would show up.
  EXPECT_EQ(std::memcmp(&rig.converter.cd.toc, &rig.disc.m_cdToc, sizeof(CdromToc)), 0);
  // The boxes keep what the user typed; the next Convert starts from them again.
  EXPECT_EQ(rig.view.ItemText(IDC_OUTPUT_PATH), L"C:\\out\\song");
  // The extension goes into the job's own copy of the path. Had it been written back to the box,
  // the user's text would have changed between two jobs.
  rig.logic.OnConvert();
  rig.jobs.RunPending();
  EXPECT_EQ(rig.converter.cdOutput, "C:\\out\\song.mp3");
}

// The disc members still have their initial values here. The output ends in .MP3 already and gets
// no second extension, so the check ignores case.
TEST_F(ConversionJob, CdWithoutTheTrackDialogPassesANullDriveAndAnEmptyTable) {
  Convert(IDC_CD_MODE, L"D:\\T1", L"C:\\song.MP3");
  rig.jobs.RunPending();
  EXPECT_EQ(rig.converter.cdInput, "D:\\T1.cda");
  EXPECT_EQ(rig.converter.cdOutput, "C:\\song.MP3");
  EXPECT_EQ(rig.converter.cd.drive, nullptr);
  EXPECT_EQ(std::memcmp(&rig.converter.cd.toc, &rig.disc.m_cdToc, sizeof(CdromToc)), 0);
  EXPECT_EQ(rig.converter.cd.toc.lastTrack, 0);
}

TEST_F(ConversionJob, ImageAsksForTheImageInfoFirstAndAddsJpg) {
  // The depth of 32 bits reaches the record as 32 / 8 - 1 = 3.
  rig.converter.imageInfo = ImageInfo{320, 240, 32};
  Convert(IDC_IMAGE_MODE, L"C:\\in.bmp", L"C:\\out\\photo.jpeg");
  rig.jobs.RunPending();
  // Event 0 is the timer's start, so the image is examined before the conversion is called; its
  // width and depth are needed to fill the record.
  EXPECT_EQ(rig.events[1], "Image_Info C:\\in.bmp");
  // The rule looks for .jpg itself: .jpeg does not count as present, and the name becomes
  // photo.jpeg.jpg.
  EXPECT_EQ(rig.converter.imageOutput, "C:\\out\\photo.jpeg.jpg");
  EXPECT_EQ(rig.converter.image.width, 320);
  EXPECT_EQ(rig.converter.image.bytesPerPixelLess1, 3);
}

// The failure skips the conversion but not the closing steps: the info link is still ended and the
// end message still comes, so the window does not stay held.
TEST_F(ConversionJob, ImageWithoutImageInfoSaysSoConvertsNothingAndStillEnds) {
  Convert(IDC_IMAGE_MODE, L"C:\\not-a-picture.txt", L"C:\\out");
  rig.jobs.RunPending();
  EXPECT_FALSE(rig.Has("ImageConversion"));
  EXPECT_EQ(rig.view.lines, std::deque<std::wstring>{kNoImageInfoLine});
  EXPECT_TRUE(rig.Has("KillInfoLink"));
  rig.view.RunLaterTasks();
  EXPECT_TRUE(rig.Has("Box PMP Orvina Tool - Conversion ended!"));
}

TEST_F(ConversionJob, TicksShowProgressAndEachMessageOnceUntilTheTimerStops) {
  Convert(IDC_MEDIA_MODE, L"C:\\in.wav", L"C:\\out");
  rig.converter.duringCall = [&] {
    // A tick with nothing linked yet must add no line to the list.
    rig.logic.OnTimer();
    rig.converter.progressValue = 40;
    rig.converter.Link("Opening input");
    rig.logic.OnTimer();
    EXPECT_EQ(rig.view.progress, 40);
    // No new message has come since the last tick, so this one must not repeat "Opening input".
    rig.logic.OnTimer();
    // These two messages and the value 100 come after the last tick inside the call; a later step
    // has to bring them to the window.
    rig.converter.Link("Writing");
    rig.converter.Link("Done");
    rig.converter.progressValue = 100;
  };
  // A tick after the call returned shows the messages linked at the very end.
  rig.BetweenTheEndSteps([&] { rig.logic.OnTimer(); });
  rig.jobs.RunPending();
  EXPECT_EQ(rig.view.lines, (std::deque<std::wstring>{L"Opening input", L"Writing", L"Done"}));
  EXPECT_EQ(rig.view.progress, 100);
  // The zero-based index of the third line: the list has scrolled to its newest entry.
  EXPECT_EQ(rig.view.topLine, 2);

  // A tick that arrives after the timer was stopped does nothing at all.
  const int repaints = rig.view.repaints;
  // Leaves something to show, so the unchanged repaint and line counts prove that the tick was
  // ignored rather than that it had no work.
  rig.converter.Link("late");
  rig.logic.OnTimer();
  EXPECT_EQ(rig.view.repaints, repaints);
  EXPECT_EQ(rig.view.lines.size(), 3u);
}

TEST_F(ConversionJob, ConvertChecksTheInputFirstThenTheOutput) {
  rig.ClickMode(IDC_MEDIA_MODE);
  // Both boxes are empty here, and just the input message appears: the first failed check ends the
  // attempt.
  rig.logic.OnConvert();
  rig.Type(L"C:\\in.wav", L"");
  rig.logic.OnConvert();
  // Blanks and dots alone name nothing to the system.
  rig.Type(L"  ", L"C:\\out.mp3");
  rig.logic.OnConvert();
  rig.Type(L"C:\\in.wav", L" . ");
  rig.logic.OnConvert();
  // The full list also shows that no timer was started in the four attempts.
  EXPECT_EQ(rig.events, (Events{"Box Orvina ! Must supply input file!", "Box Orvina ! Must supply output file!",
                                "Box Orvina ! Must supply input file!", "Box Orvina ! Must supply output file!"}));
  EXPECT_FALSE(rig.jobs.pending);
}

TEST_F(ConversionJob, APathTheCodePageCannotHoldWithoutAShortNameIsRefusedBeforeAnyJob) {
  Convert(IDC_MEDIA_MODE, L"C:\\\u6837\u672C.wav", L"C:\\out.mp3");
  ASSERT_EQ(rig.events.size(), 1u);
  // A result of 0 from rfind with start 0 means the text begins with this phrase; the rest of the
  // message is left open.
  EXPECT_EQ(rig.events[0].rfind("Box Orvina ! The converter cannot take the characters", 0), 0u) << rig.events[0];
  EXPECT_FALSE(rig.jobs.pending);
  EXPECT_TRUE(rig.view.IsEnabled(IDC_CONVERT));
}

TEST_F(ConversionJob, APathTooLongForTheRecordIsRefusedInTheListBeforeAnyJob) {
  // The typed path has 256 bytes; it is the added extension that brings it to 260, so the length
  // must be checked after the mode's rule.
  Convert(IDC_IMAGE_MODE, L"C:\\in.bmp", L"C:\\" + std::wstring(253, L'o'));
  EXPECT_FALSE(rig.jobs.pending);
  EXPECT_TRUE(rig.events.empty()) << "no box";
  ASSERT_EQ(rig.view.lines.size(), 1u);
  // The ".jpg" the job adds is counted: 3 + 253 + 4 bytes.
  EXPECT_NE(rig.view.lines[0].find(L"takes 260 bytes"), std::wstring::npos) << Narrow(rig.view.lines[0]);
}

// Where the code page cannot hold a name, the library gets short names and writes a stand-in,
// which takes the chosen name only when the job has written it.
TEST_F(ConversionJob, ShortNamesReachTheLibraryAndAStandInTakesTheChosenNameOnceWritten) {
  const std::wstring input = L"C:\\\u97F3\u697D\\\u66F2.wav", output = L"C:\\out\\\u043F\u0435\u0441\u043D\u044F";
  rig.names.shortNames = {{input, L"C:\\A6F2~1\\B1C3~1.WAV"}};
  const std::wstring standIn = L"C:\\out\\~orvina-out-77-1.mp3";
  for (const bool written : {false, true}) {
    // One rig serves both rounds, so what the first recorded must go before the second.
    rig.names.existing.clear();
    rig.names.replaced.clear();
    Convert(IDC_MEDIA_MODE, input, output + L".mp3");
    rig.converter.duringCall = [&] {
      // Stands for the library having written its output. Without this file there is nothing to
      // rename, and the chosen name must be left alone.
      if (written) rig.names.existing.insert(standIn);
    };
    rig.jobs.RunPending();
    EXPECT_EQ(rig.converter.mediaInput, "C:\\A6F2~1\\B1C3~1.WAV");
    EXPECT_EQ(rig.converter.mediaOutput, Narrow(standIn));
    const std::vector<std::pair<std::wstring, std::wstring>> renames =
        written ? std::vector<std::pair<std::wstring, std::wstring>>{{standIn, output + L".mp3"}}
                : std::vector<std::pair<std::wstring, std::wstring>>{};
    EXPECT_EQ(rig.names.replaced, renames) << written;
  }
}

// The chosen name may be open in a player or read-only: the file failed, and no stand-in is left
// behind unless the system keeps it, and then the line names it.
TEST(StandInOutput, ThatCannotTakeItsNameFailsAndIsRemovedOrNamed) {
  const std::wstring input = L"C:\\in.wav", output = L"C:\\out\\\u043F\u0435\u0441\u043D\u044F.mp3";
  const std::wstring standIn = L"C:\\out\\~orvina-out-77-1.mp3";
  const std::wstring why = L"Failed: the converted file could not take the name " + output +
                           L"; that file may be open in another program or read-only.";
  for (const bool removes : {true, false}) {
    // A new rig for each round, so lines, names and taskbar state start empty; this is why the
    // test does not use the fixture.
    ConverterRig rig;
    // Makes taking the chosen name fail, although the conversion itself succeeded.
    rig.names.replaces = false;
    rig.names.removes = removes;
    rig.ClickMode(IDC_MEDIA_MODE);
    rig.Type(input, output);
    rig.logic.OnConvert();
    // The library's lines of the call come before the failure, which is the file's last word.
    rig.converter.duringCall = [&] {
      rig.names.existing.insert(standIn);
      rig.converter.Link("Input: C:\\in.wav");
      rig.converter.Link("Done in 0.2 seconds.");
    };
    rig.jobs.RunPending();
    rig.view.RunLaterTasks();
    // Removal is tried in both rounds; the next check tells whether the file is really gone.
    EXPECT_EQ(rig.names.removed, std::vector<std::wstring>{standIn});
    EXPECT_EQ(rig.names.existing.count(standIn), removes ? 0u : 1u);
    EXPECT_EQ(rig.view.lines, (std::deque<std::wstring>{
                                  L"Input: C:\\in.wav", L"Done in 0.2 seconds.",
                                  why + (removes ? L" The converted file was removed."
                                                 : L" The converted file is left as " + standIn + L".")}));
    // Only the start of the text is compared, as the progress behind it does not matter here.
    EXPECT_EQ(rig.taskbar.Now().rfind("error", 0), 0u) << "the button shows the failure";
  }
}

TEST_F(ConversionJob, AnOutputThatIsTheInputUnderAStandInIsRefused) {
  const std::wstring song = L"C:\\out\\\u043F\u0435\u0441\u043D\u044F.wav";
  rig.names.shortNames = {{song, L"C:\\out\\8F3A~1.WAV"}};
  rig.names.existing = {song};
  Convert(IDC_MEDIA_MODE, song, song);
  EXPECT_FALSE(rig.jobs.pending);
  EXPECT_EQ(rig.view.lines, std::deque<std::wstring>{kOutputIsInput});
}

// The job does not wait for a tick after the call; one may still come before the timer stops.
TEST_F(ConversionJob, AFilesLastLinesAndProgressAreShownOnceWhetherOrNotATickCameAfterTheCall) {
  for (const bool tickAfterTheCall : {false, true}) {
    // Both values are reset because the first round leaves 100 behind, which would let the second
    // pass without any progress shown.
    rig.view.progress = 0;
    rig.converter.progressValue = 0;
    Convert(IDC_MEDIA_MODE, L"C:\\in.wav", L"C:\\out.mp3");
    rig.converter.duringCall = [&] {
      rig.converter.Link("first");
      // Shows "first" and leaves "last" and the final progress for the end of the job, with or
      // without the extra tick.
      rig.logic.OnTimer();
      rig.converter.Link("last");
      rig.converter.progressValue = 100;
    };
    rig.BetweenTheEndSteps([&] {
      if (tickAfterTheCall) rig.logic.OnTimer();
    });
    rig.jobs.RunPending();
    rig.view.RunLaterTasks();
    EXPECT_EQ(rig.view.lines, (std::deque<std::wstring>{L"first", L"last"})) << tickAfterTheCall;
    EXPECT_EQ(rig.view.progress, 100) << tickAfterTheCall;
  }
}

// The job's own lines reach the list at its end at the latest, scrolled into view, without a
// repaint the job waits for.
TEST_F(ConversionJob, TheJobsOwnLinesAreScrolledIntoViewWithoutWaitingForAPaint) {
  Convert(IDC_MEDIA_MODE, L"C:\\in.wav", L"C:\\out.mp3");
  rig.converter.duringCall = [&] { rig.converter.Link("Done in 0.4 seconds."); };
  // Reset after Convert, so repaints made while the job was being started are not counted.
  rig.view.repaints = 0;
  rig.jobs.RunPending();
  EXPECT_EQ(rig.view.lines, std::deque<std::wstring>{L"Done in 0.4 seconds."});
  EXPECT_EQ(rig.view.topLine, 0);
  EXPECT_EQ(rig.view.repaints, 0);
  // A redraw left held would keep the list from painting from then on.
  EXPECT_FALSE(rig.view.redrawHeld);
}

TEST_F(ConversionJob, ATickPaintsItsFirst50LinesOneByOneAndTheRestTogether) {
  Convert(IDC_MEDIA_MODE, L"C:\\in.wav", L"C:\\out");
  rig.converter.duringCall = [&] {
    // Near the list's cap, so the lines that are not painted one by one also push the oldest out.
    rig.view.lines.assign(kMaxInfoLines - 60, L"old");
    // Of these 120 lines, 60 fill the free places and 60 push out the oldest, so the old lines end
    // at index kMaxInfoLines - 121 and "0" follows them.
    for (int i = 0; i < 120; ++i) rig.converter.Link(std::to_string(i));
    rig.events.clear();
    rig.view.repaints = 0;
    rig.logic.OnTimer();
    // One hold and one release cover the 70 lines left after the first 50, so they cost a single
    // repaint.
    EXPECT_EQ(rig.events, (Events{"HoldRedraw", "ReleaseRedraw"}));
    EXPECT_EQ(rig.view.linesPaintedAsAdded, 50);
    EXPECT_EQ(rig.view.repaints, 1 + 50 + 1) << "progress, 50 lines, the rest";
    ASSERT_EQ(rig.view.lines.size(), static_cast<std::size_t>(kMaxInfoLines));
    EXPECT_EQ(rig.view.lines[kMaxInfoLines - 121], L"old");
    EXPECT_EQ(rig.view.lines[kMaxInfoLines - 120], L"0");
    EXPECT_EQ(rig.view.lines.back(), L"119");
    EXPECT_EQ(rig.view.topLine, kMaxInfoLines - 1);

    // Exactly 50 lines, the largest tick that is still painted line by line: no hold is expected,
    // and the running total goes from 50 to 100.
    for (int i = 120; i < 170; ++i) rig.converter.Link(std::to_string(i));
    rig.events.clear();
    rig.logic.OnTimer();
    EXPECT_EQ(rig.events, Events{}) << "a tick of 50 lines paints each";
    EXPECT_EQ(rig.view.linesPaintedAsAdded, 100);
    EXPECT_EQ(rig.view.lines.back(), L"169");
  };
  // The checks above are inside the callback and take place only when the job runs.
  rig.jobs.RunPending();
}



// The system stays awake, and the taskbar button follows the bar, from Convert to the end message.
TEST_F(ConversionJob, StaysAwakeAndShowsTheProgressOnTheTaskbarUntilTheEndMessage) {
  Convert(IDC_MEDIA_MODE, L"C:\\in.wav", L"C:\\out.mp3");
  // Checked before the job runs: the request is made by Convert itself, so there is no gap before
  // the job begins.
  EXPECT_EQ(rig.power.events, std::vector<std::wstring>{L"acquire system: Converting media"});
  EXPECT_EQ(rig.taskbar.Now(), "normal 0/100");
  rig.converter.duringCall = [&] {
    rig.converter.progressValue = 40;
    rig.logic.OnTimer();
    EXPECT_EQ(rig.taskbar.Now(), "normal 40/100");
    EXPECT_TRUE(rig.power.Held());
  };
  rig.BetweenTheEndSteps([&] { EXPECT_TRUE(rig.power.Held()) << "held through the end steps"; });
  rig.jobs.RunPending();
  EXPECT_FALSE(rig.power.Held());
  EXPECT_EQ(rig.taskbar.Now(), "none");
  // The message is still waiting while power and taskbar are already released, so a box left open
  // on the screen does not keep the system awake.
  EXPECT_EQ(rig.view.later.size(), 1u) << "the end message comes after the release";
}

struct AwakeCase {
  const char* name;
  int status;  // the library's, 0 when converted
  // Extra action in the middle of the call, such as Stop; may be null, which the test checks
  // before calling it.
  std::function<void(ConverterRig&)> duringCall;
  const char* taskbarAfter;
};

// Adds a parameter to the job fixture, so the test below runs once per case with a new rig.
class AJobThatEnds : public ConversionJob, public ::testing::WithParamInterface<AwakeCase> {};

TEST_P(AJobThatEnds, LetsTheSystemSleepAndLeavesTheTaskbarErrorOnlyAfterAFailure) {
  const AwakeCase& c = GetParam();
  Convert(IDC_MEDIA_MODE, L"C:\\in.wav", L"C:\\out.mp3");
  rig.converter.statuses = {c.status};
  rig.converter.duringCall = [&] {
    // A tick at 30 comes before the end, which is where the 30 in "error 30/100" comes from.
    rig.converter.progressValue = 30;
    rig.logic.OnTimer();
    if (c.duringCall) c.duringCall(rig);
  };
  rig.jobs.RunPending();
  EXPECT_FALSE(rig.power.Held());
  // One request and one release: the way a job ends must neither leave the request held nor
  // release it twice.
  EXPECT_EQ(rig.power.events.size(), 2u);
  EXPECT_EQ(rig.taskbar.Now(), c.taskbarAfter);

  // The next Convert starts from the normal state again.
  rig.converter.duringCall = nullptr;
  // This job is started but not run; the checks look at the state right after Convert, when an
  // earlier error must be gone.
  rig.logic.OnConvert();
  EXPECT_EQ(rig.taskbar.Now(), "normal 0/100");
  EXPECT_TRUE(rig.power.Held());
}

// Stopped and ClosedMidway return the same status 1 as Failed but end with no error on the
// taskbar, because the user asked for the end. Closing during a job returns false at that moment.
// The last argument takes the case's name for the test's name.
INSTANTIATE_TEST_SUITE_P(
    Ends, AJobThatEnds,
    ::testing::Values(AwakeCase{"Converted", 0, nullptr, "none"}, AwakeCase{"Failed", 1, nullptr, "error 30/100"},
                      AwakeCase{"Stopped", 1, [](ConverterRig& r) { r.logic.OnStop(); }, "none"},
                      AwakeCase{"ClosedMidway", 1, [](ConverterRig& r) { EXPECT_FALSE(r.logic.OnCancel()); },
                                "none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConversionJob, AnImageWithoutImageInfoEndsInTheErrorStateAndAThreadThatCannotStartInNone) {
  Convert(IDC_IMAGE_MODE, L"C:\\notes.txt", L"C:\\out");
  rig.jobs.RunPending();
  // The failure came before any progress, so the error is shown at 0.
  EXPECT_EQ(rig.taskbar.Now(), "error 0/100");
  EXPECT_FALSE(rig.power.Held());

  rig.jobs.starts = false;
  rig.logic.OnConvert();
  // The state left by the failed image job is cleared as well: a job that never ran shows nothing
  // on the taskbar.
  EXPECT_EQ(rig.taskbar.Now(), "none");
  EXPECT_FALSE(rig.power.Held());
}

TEST_F(ConversionJob, AThreadThatCannotStartLeavesTheWindowIdleAndNoTimer) {
  rig.jobs.starts = false;
  Convert(IDC_CD_MODE, L"D:\\Track01", L"C:\\out");
  // The timer is started before the thread, so the failure has to stop it again; otherwise ticks
  // would go on without a job.
  EXPECT_EQ(rig.events, (Events{"StartTimer", "StopTimer"}));
  EXPECT_EQ(rig.view.disabled, std::set<int>{IDC_STOP});
  // A second attempt succeeds, which shows that the failed start left no job marked as running.
  rig.jobs.starts = true;
  rig.logic.OnConvert();
  EXPECT_TRUE(rig.jobs.pending);
}

}  // namespace
