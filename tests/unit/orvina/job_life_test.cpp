#include "orvina/job/job_life.h"

#include <gtest/gtest.h>

namespace {

// Takes the job through file k's states, as the job thread does; false when no call was made.
bool RunFile(JobLife& job) {
  const bool call = job.MakeCall();
  EXPECT_FALSE(job.RepeatStop());
  job.CallReturned();
  EXPECT_TRUE(job.TimerRuns());
  EXPECT_FALSE(job.CallPending());
  job.TimerStopped();
  EXPECT_FALSE(job.TimerRuns());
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
      EXPECT_EQ(call, moment != BeforeTheCall) << close << moment;
      if (moment == DuringTheCall) {
        ask();
        EXPECT_EQ(job.RepeatStop(), !close) << "a close stops through Stop, once";
      }
      job.CallReturned();
      if (moment == AfterTheCall) ask();
      job.TimerStopped();
      if (moment == BetweenFiles) ask();
      EXPECT_TRUE(job.LastFile()) << close << moment;
      EXPECT_FALSE(job.NextFile()) << close << moment;
      int result = 0;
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
  job.Start(1);
  EXPECT_TRUE(job.MakeCall());
}

}  // namespace
