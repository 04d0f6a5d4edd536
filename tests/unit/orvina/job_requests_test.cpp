// Clicks, drops, Stop, closing and the session's end while a job holds the main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <tuple>

#include "tests/unit/orvina/conversion_job.h"

namespace {

// The same clicks are tried at three moments: before the thread runs, inside the conversion call,
// and after it while the job still holds the window.
TEST_F(ConversionJob, NothingCanStartOrChangeUntilTheEndStepsAreDone) {
  Convert(IDC_MEDIA_MODE, L"C:\\in.wav", L"C:\\out");
  auto probe = [&] {
    rig.view.SetItemText(IDC_INPUT_PATH, L"C:\\other.wav");
    rig.view.ClickRadio(IDC_IMAGE_MODE);
    rig.logic.OnMode(kModeImage);
    rig.view.ClickRadio(IDC_RATE_16K);
    rig.logic.OnRate16K();
    rig.logic.OnBrowseInput();
    rig.logic.OnBrowseOutput();
    rig.logic.OnConvert();
  };
  probe();  // pressed again before the thread has run
  rig.converter.duringCall = probe;
  // Once the call has returned the controls are enabled again, so clicks reach the handlers.
  rig.BetweenTheEndSteps(probe);
  rig.jobs.RunPending();
  EXPECT_EQ(rig.logic.m_nMode, kModeMedia);
  EXPECT_EQ(rig.logic.m_nSampleRate, kRate8K);
  // ClickRadio has already marked the pressed buttons, as Windows does before the handler runs.
  // The set matches only if each refused handler puts the marks back.
  EXPECT_EQ(rig.view.checked, (std::set<int>{IDC_MEDIA_MODE, IDC_RATE_8K}));
  EXPECT_TRUE(rig.files.requests.empty());
  // The first probe changed the input box before the thread ran, so the job must use the path
  // taken when Convert was pressed, not read the box again.
  EXPECT_EQ(rig.converter.mediaInput, "C:\\in.wav");
  // RunPending empties pending before it runs the body, so anything found here was started by a
  // probe.
  EXPECT_FALSE(rig.jobs.pending) << "a second job was started";
}

TEST_F(ConversionJob, ADropDuringTheJobChangesNothingAndSaysWhyOnce) {
  Convert(IDC_MEDIA_MODE, L"C:\\in.wav", L"C:\\out.mp3");
  auto drop = [&] { rig.logic.OnDropFiles(DropSpot::InputBox, {{L"C:\\other.wav", false}}); };
  drop();  // before the thread has run
  rig.converter.duringCall = drop;
  rig.jobs.RunPending();
  EXPECT_EQ(rig.converter.mediaInput, "C:\\in.wav");
  EXPECT_EQ(rig.logic.m_strInputPath, L"C:\\in.wav");
  EXPECT_EQ(rig.view.ItemText(IDC_INPUT_PATH), L"C:\\in.wav");
  // The job empties the list as it begins, so the drop during the call is the one left.
  EXPECT_EQ(std::count(rig.view.lines.begin(), rig.view.lines.end(), kDropDuringJob), 1);
}

TEST_F(ConversionJob, StopCallsTheLibraryOfTheModeWithOrWithoutAJob) {
  const std::pair<int, Events> cases[] = {
      {IDC_MEDIA_MODE, {"StopMedia"}}, {IDC_CD_MODE, {"StopCD"}}, {IDC_IMAGE_MODE, {}}};
  for (const auto& [button, expected] : cases) {
    // ClickMode clears the events, so only what OnStop does is compared. A picture expects none,
    // as Stop makes no library call in that mode.
    rig.ClickMode(button);
    rig.logic.OnStop();
    EXPECT_EQ(rig.events, expected) << button;
  }
}

TEST_F(ConversionJob, ClosingDuringAMediaJobStopsItAndClosesWhenItHasEnded) {
  Convert(IDC_MEDIA_MODE, L"C:\\in.wav", L"C:\\out");
  // False means the window stays open for now. The job ends the dialog itself once its end steps
  // are done.
  rig.converter.duringCall = [&] { EXPECT_FALSE(rig.logic.OnCancel()); };
  rig.jobs.RunPending();
  // The order matters: StopMedia comes once, from OnCancel inside the call, the timer stops before
  // the chain is discarded, and the dialog ends last, while the window is still needed by the
  // steps before it.
  const Events expected = {"StartTimer",     "OnWindowThread", "ResetList", "MediaConversion",
                           "StopMedia",      "OnWindowThread", "OnWindowThread",
                           "StopTimer",      "KillInfoLink",   "OnWindowThread", "EndDialog 2"};
  EXPECT_EQ(rig.events, expected);
  EXPECT_TRUE(rig.view.later.empty());
}

// The library's Media stop ends a picture's engine too, which Stop leaves to finish.
TEST_F(ConversionJob, TheSessionEndingStopsTheRunningJobOfEveryMode) {
  rig.ClickMode(IDC_MEDIA_MODE);
  rig.logic.OnEndSession();
  EXPECT_FALSE(rig.Has("StopMedia")) << "no job runs: nothing to stop";

  // Image_Info gives null until this is set, and the picture's job needs its answer.
  rig.converter.imageInfo = ImageInfo{1, 1, 24};
  const std::pair<int, std::string> cases[] = {
      {IDC_MEDIA_MODE, "StopMedia"}, {IDC_CD_MODE, "StopCD"}, {IDC_IMAGE_MODE, "StopMedia"}};
  for (const auto& [button, stop] : cases) {
    rig.events.clear();
    Convert(button, L"D:\\Track01", L"C:\\out");
    rig.converter.duringCall = [&] { rig.logic.OnEndSession(); };
    rig.jobs.RunPending();
    // The end message waits in later. Running it here leaves no task over for the next mode's
    // round.
    rig.view.RunLaterTasks();
    EXPECT_TRUE(rig.Has(stop)) << stop;
    rig.converter.duringCall = nullptr;
  }
}

// Windows ends the process once the handler returns; no tick comes while it waits.
TEST_F(ConversionJob, TheSessionEndingWaitsAtMostThreeSecondsForTheJobAskingTheStopAgain) {
  struct Case {
    int button;
    std::optional<std::size_t> endsAfterWaits;
    int waitedMs;
    long stops;
  };
  // Waits are 100 ms each, and the stop is asked once at the start and again after each wait that
  // finds the job running. Thirty failed waits make 3000 ms and 1 + 30 = 31 stops. A job that ends
  // at the third wait has two failed ones: 300 ms and 1 + 2 = 3 stops. For the picture, ending at
  // the second, it is 200 ms and 2.
  const Case cases[] = {
      {IDC_MEDIA_MODE, std::nullopt, 3000, 31}, {IDC_MEDIA_MODE, 3, 300, 3}, {IDC_IMAGE_MODE, 2, 200, 2}};
  rig.converter.imageInfo = ImageInfo{1, 1, 24};
  for (const Case& c : cases) {
    rig.jobs.waits.clear();
    rig.jobs.endsAfterWaits = c.endsAfterWaits;
    Convert(c.button, L"C:\\in.wav", L"C:\\out");
    rig.converter.duringCall = [&] { rig.logic.OnEndSession(); };
    rig.jobs.RunPending();
    rig.view.RunLaterTasks();
    EXPECT_EQ(std::accumulate(rig.jobs.waits.begin(), rig.jobs.waits.end(), 0), c.waitedMs) << c.waitedMs;
    EXPECT_EQ(std::count(rig.events.begin(), rig.events.end(), "StopMedia"), c.stops) << c.waitedMs;
    rig.converter.duringCall = nullptr;
  }
  rig.jobs.waits.clear();
  rig.logic.OnEndSession();
  EXPECT_TRUE(rig.jobs.waits.empty()) << "no job: nothing to wait for";
}

TEST_F(ConversionJob, ClosingBeforeTheThreadRunsSkipsTheConversion) {
  Convert(IDC_CD_MODE, L"D:\\Track01", L"C:\\out");
  EXPECT_FALSE(rig.logic.OnCancel());
  // The body still has to run after the close, because it is what discards the chain and ends the
  // dialog; only the conversion is left out.
  rig.jobs.RunPending();
  EXPECT_FALSE(rig.Has("CompactDiskConversion"));
  EXPECT_TRUE(rig.Has("KillInfoLink"));
  EXPECT_EQ(rig.events.back(), "EndDialog 2");
}

TEST_F(ConversionJob, ClosingDuringAnImageJobWaitsForIt) {
  rig.converter.imageInfo = ImageInfo{1, 1, 24};
  Convert(IDC_IMAGE_MODE, L"C:\\in.bmp", L"C:\\out");
  rig.converter.duringCall = [&] { EXPECT_FALSE(rig.logic.OnCancel()); };
  rig.jobs.RunPending();
  // A close asks no stop of a picture's engine, unlike the session's end, so the dialog ends only
  // after the call has returned by itself.
  EXPECT_FALSE(rig.Has("StopMedia"));
  EXPECT_FALSE(rig.Has("Box PMP Orvina Tool - Conversion ended!"));
  EXPECT_EQ(rig.events.back(), "EndDialog 2");
  EXPECT_TRUE(rig.Has("KillInfoLink"));
}

TEST_F(ConversionJob, AStopAskedBeforeTheCallEndsTheJobWithoutIt) {
  const std::tuple<int, std::string, std::string> cases[] = {{IDC_MEDIA_MODE, "MediaConversion", "StopMedia"},
                                                             {IDC_CD_MODE, "CompactDiskConversion", "StopCD"}};
  for (const auto& [button, call, stop] : cases) {
    Convert(button, L"D:\\Track01", L"C:\\out");
    // With the thread not yet running, the stop goes two ways: to the library at once, and into
    // the job, which then skips its call.
    rig.logic.OnStop();
    rig.jobs.RunPending();
    rig.view.RunLaterTasks();
    EXPECT_FALSE(rig.Has(call)) << call;
    EXPECT_TRUE(rig.Has(stop)) << call;
    // Unlike a close, a stop leaves the window open, so the job finishes with its end message
    // instead of EndDialog.
    EXPECT_EQ(rig.events.back(), "Box PMP Orvina Tool - Conversion ended!") << call;
  }
}

// A stop that reaches the library before the library has registered the job would be lost.
TEST_F(ConversionJob, AStopDuringTheCallIsAskedAgainAtEachTickUntilTheCallReturns) {
  Convert(IDC_MEDIA_MODE, L"C:\\in.wav", L"C:\\out");
  rig.converter.duringCall = [&] {
    rig.logic.OnTimer();
    rig.logic.OnStop();
    rig.logic.OnTimer();
    rig.logic.OnTimer();
  };
  // By now the call has returned though the job still holds the window, so neither this tick nor
  // this stop may reach the library.
  rig.BetweenTheEndSteps([&] {
    rig.logic.OnTimer();
    rig.logic.OnStop();
  });
  rig.jobs.RunPending();
  // The tick before the stop asks nothing, OnStop asks once and the two ticks after it once each:
  // 1 + 2 = 3.
  EXPECT_EQ(std::count(rig.events.begin(), rig.events.end(), "StopMedia"), 3);
}

TEST_F(ConversionJob, ClicksAreHeldThroughTheEndStepsAndTakeEffectFromTheEndMessageOn) {
  Convert(IDC_MEDIA_MODE, L"C:\\in.wav", L"C:\\out");
  const auto clickRate16KAndConvert = [&] {
    rig.view.ClickRadio(IDC_RATE_16K);
    rig.logic.OnRate16K();
    rig.logic.OnConvert();
  };
  // The chain is gone but the job has not ended, so the click on the rate must still be refused.
  rig.converter.afterKill = [&] {
    clickRate16KAndConvert();
    EXPECT_EQ(rig.logic.m_nSampleRate, kRate8K);
  };
  // The message box runs its own loop, so the same clicks can arrive while it is up. The job is
  // over by then and they count.
  rig.boxes.duringShow = clickRate16KAndConvert;
  rig.jobs.RunPending();
  // The end message is still waiting in later, so the clicks made during it have not happened yet;
  // only those from afterKill could have started a job.
  EXPECT_FALSE(rig.jobs.pending) << "a job started before the end steps were done";
  rig.converter.afterKill = nullptr;
  rig.view.RunLaterTasks();
  EXPECT_EQ(rig.logic.m_nSampleRate, kRate16K);
  ASSERT_TRUE(rig.jobs.pending) << "Convert in the end message's time started nothing";
  rig.boxes.duringShow = nullptr;
  rig.jobs.RunPending();
  // The second job must carry the rate clicked during the end message, not the one the first job
  // ran with.
  EXPECT_STREQ(rig.converter.media.sampleRate, "16000");
}

TEST_F(ConversionJob, AClosingAfterTheChainIsDiscardedCallsTheLibraryNoMore) {
  Convert(IDC_CD_MODE, L"D:\\Track01", L"C:\\out");
  rig.converter.afterKill = [&] { EXPECT_FALSE(rig.logic.OnCancel()); };
  rig.jobs.RunPending();
  // Comparing from KillInfoLink on shows that this late close adds no StopCD, yet the job's last
  // step on the window's thread still honours it.
  const auto kill = std::find(rig.events.begin(), rig.events.end(), "KillInfoLink");
  EXPECT_EQ(Events(kill, rig.events.end()), (Events{"KillInfoLink", "OnWindowThread", "EndDialog 2"}));
  EXPECT_TRUE(rig.view.later.empty()) << "no end message for a closing window";
}

TEST_F(ConversionJob, AJobWhoseWindowIsGoneMakesNoCallButStillDiscardsTheChain) {
  Convert(IDC_MEDIA_MODE, L"C:\\in.wav", L"C:\\out");
  // Tasks for the window's thread are now refused without being run, and the job must take that
  // refusal as a reason not to convert.
  rig.view.windowGone = true;
  rig.jobs.RunPending();
  EXPECT_FALSE(rig.Has("MediaConversion"));
  // Discarding the chain cannot depend on a window task, or it would be left undone here.
  EXPECT_TRUE(rig.Has("KillInfoLink"));
}

}  // namespace
