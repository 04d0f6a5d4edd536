/*
 * Drives the job's state machine by hand, with no thread, window or library. The normal path is
 * Start, then MakeCall, CallReturned and TimerStopped for each file, with NextFile leading to the
 * next file and End closing the batch. A stop or a close cuts the batch short but still goes
 * through the remaining steps. A table then fires events in states where they do not belong and
 * compares what can be read of the job before and after.
 */
#include "orvina/job/job_life.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// Takes the job through file k's states, as the job thread does; false when no call was made.
bool RunFile(JobLife& job) {
  const bool call = job.MakeCall();
  EXPECT_FALSE(job.RepeatStop());
  job.CallReturned();
  // The timer outlives the call: between CallReturned and TimerStopped no call is pending, yet
  // ticks can still come.
  EXPECT_TRUE(job.TimerRuns());
  EXPECT_FALSE(job.CallPending());
  job.TimerStopped();
  EXPECT_FALSE(job.TimerRuns());
  // Stopping the timer does not release the window; the job holds it until End.
  EXPECT_TRUE(job.Holds());
  return call;
}

TEST(JobLife, RunsEachFileThroughTheSameStatesAndThenEnds) {
  JobLife job;
  job.Start(3);
  int calls = 0;
  do {
    EXPECT_TRUE(job.CallPending());
    EXPECT_TRUE(job.TimerRuns());
    calls += RunFile(job);
  } while (job.NextFile());
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(job.File(), 3);
  int result = -1;
  EXPECT_FALSE(job.End(result));
  EXPECT_FALSE(job.Holds());
}

TEST(JobLife, AStopOrCloseEndsTheBatchWhereverItComes) {
  enum Moment { BeforeTheCall, DuringTheCall, AfterTheCall, BetweenFiles };
  for (const bool close : {false, true}) {
    for (const Moment moment : {BeforeTheCall, DuringTheCall, AfterTheCall, BetweenFiles}) {
      JobLife job;
      job.Start(3);
      const auto ask = [&] { close ? job.AskClose(2) : job.AskStop(); };
      if (moment == BeforeTheCall) ask();
      const bool call = job.MakeCall();
      // Only a request made before the call prevents it. The steps after it run all the same,
      // since a skipped call must still lead to the job's end.
      EXPECT_EQ(call, moment != BeforeTheCall) << close << moment;
      if (moment == DuringTheCall) {
        ask();
        EXPECT_EQ(job.RepeatStop(), !close) << "a close stops through Stop, once";
      }
      job.CallReturned();
      if (moment == AfterTheCall) ask();
      job.TimerStopped();
      if (moment == BetweenFiles) ask();
      // The job is at the first of three files, but a stop or close makes that file the last, so
      // NextFile refuses and the other two are not converted.
      EXPECT_TRUE(job.LastFile()) << close << moment;
      EXPECT_FALSE(job.NextFile()) << close << moment;
      int result = 0;
      // End returns true only for a close and then hands out the result given to AskClose, here 2.
      // After a stop it returns false and result is still 0.
      EXPECT_EQ(job.End(result), close);
      EXPECT_EQ(result, close ? 2 : 0);
    }
  }
}

TEST(JobLife, RequestsWithoutAJobAreForgotten) {
  JobLife job;
  job.AskStop();
  job.AskClose(1);
  EXPECT_FALSE(job.StopAsked());
  EXPECT_FALSE(job.Closing());
  // Had the two requests been remembered, this new job would refuse its first call.
  job.Start(1);
  EXPECT_TRUE(job.MakeCall());
}

enum class Event { Start, MakeCall, CallReturned, TimerStopped, NextFile, End, Abandon };

// Returns what the event's method returns, which for End tells whether a close was asked, not
// whether the event was accepted. End therefore cannot stand in a path, where true is required.
bool Fire(JobLife& job, Event event) {
  int result = 0;
  switch (event) {
    case Event::Start: return job.Start(2);
    case Event::MakeCall: return job.MakeCall();
    case Event::CallReturned: return job.CallReturned();
    case Event::TimerStopped: return job.TimerStopped();
    case Event::NextFile: return job.NextFile();
    case Event::End: return job.End(result);
    case Event::Abandon: return job.Abandon();
  }
  return false;
}

// Everything the window and the job thread read of the job.
std::tuple<bool, bool, bool, bool, bool, int, int> Seen(const JobLife& job) {
  return {job.Holds(), job.TimerRuns(), job.CallPending(), job.StopAsked(), job.LastFile(), job.File(),
          job.Percent(50)};
}

struct StateCase {
  const char* name;
  std::vector<Event> path;  // from a new job of two files
  std::vector<Event> foreign;
};

class AnEventFromAnotherState : public ::testing::TestWithParam<StateCase> {};

TEST_P(AnEventFromAnotherState, IsRefusedAndChangesNothing) {
  const StateCase& c = GetParam();
  JobLife job;
  // A refused step here would leave the job in another state than the one the case is named for,
  // so the test ends at once.
  for (Event event : c.path) ASSERT_TRUE(Fire(job, event)) << static_cast<int>(event);
  for (Event event : c.foreign) {
    // Each event gets its own copy, so one that wrongly got through cannot disturb the check of
    // the next.
    JobLife tried = job;
    EXPECT_FALSE(Fire(tried, event)) << static_cast<int>(event);
    EXPECT_EQ(Seen(tried), Seen(job)) << static_cast<int>(event);
  }
}

using E = Event;
// A case leaves out the events its state may accept. Abandon is missing from WaitingForCall but
// listed in WaitingForTheSecondCall: once the first file is done, the job can no longer be
// abandoned.
INSTANTIATE_TEST_SUITE_P(
    States, AnEventFromAnotherState,
    ::testing::Values(
        StateCase{"Idle", {}, {E::MakeCall, E::CallReturned, E::TimerStopped, E::NextFile, E::End, E::Abandon}},
        // A call that was never made returns only after a stop or a close.
        StateCase{"WaitingForCall", {E::Start},
                  {E::Start, E::CallReturned, E::TimerStopped, E::NextFile, E::End}},
        StateCase{"Polling", {E::Start, E::MakeCall}, {E::Start, E::MakeCall, E::TimerStopped, E::NextFile, E::End,
                                                       E::Abandon}},
        StateCase{"ShowingLast", {E::Start, E::MakeCall, E::CallReturned},
                  {E::Start, E::MakeCall, E::CallReturned, E::NextFile, E::End, E::Abandon}},
        StateCase{"TimerOff", {E::Start, E::MakeCall, E::CallReturned, E::TimerStopped},
                  {E::Start, E::MakeCall, E::CallReturned, E::TimerStopped, E::Abandon}},
        StateCase{"WaitingForTheSecondCall",
                  {E::Start, E::MakeCall, E::CallReturned, E::TimerStopped, E::NextFile},
                  {E::Start, E::CallReturned, E::TimerStopped, E::NextFile, E::End, E::Abandon}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JobLife, StartsOnlyWithFilesAndShowsNoProgressWithoutAJob) {
  JobLife job;
  EXPECT_EQ(job.Percent(100), 0);
  EXPECT_FALSE(job.Start(0));
  EXPECT_FALSE(job.Holds());
  EXPECT_EQ(job.Percent(100), 0);
  ASSERT_TRUE(job.Start(2));
  // The share is taken over the whole batch: the first of two files at 100 percent is 100 / 2 =
  // 50.
  EXPECT_EQ(job.Percent(100), 50);
}

}  // namespace
