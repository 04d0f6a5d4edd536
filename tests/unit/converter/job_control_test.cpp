/*
 * Checks that JobControl lets one job run at a time and passes a stop only to a running job of a
 * fitting kind. A counting engine stands in for the real one and tells a plain Stop from an
 * EndAtOnce.
 */
#include "converter/job/job_control.h"

#include <gtest/gtest.h>

namespace {

class CountingEngine : public Engine {
 public:
  EngineResult Run(const std::vector<std::wstring>&, EngineListener&, EngineFeed*) override { return {}; }
  void Stop() override { ++stops; }
  void LimitMemory(std::uint64_t) override {}
  void EndAtOnce() override { ++ends; }
  int stops = 0, ends = 0;
};

TEST(JobControl, EachStopReachesOnlyTheJobsItEnds) {
  // stops counts Stop and ends counts EndAtOnce. Image jobs are ended at once by either fitting
  // stop, while Media and Cd jobs get the plain Stop.
  struct Case {
    JobKind running;
    JobKind stop;
    int stops;
    int ends;
  };
  // The Media stop also ends a picture's job, at once; nothing else reaches across kinds.
  const Case cases[] = {
      {JobKind::Media, JobKind::Media, 1, 0}, {JobKind::Media, JobKind::Cd, 0, 0},    {JobKind::Media, JobKind::Image, 0, 0},
      {JobKind::Cd, JobKind::Cd, 1, 0},       {JobKind::Cd, JobKind::Media, 0, 0},    {JobKind::Cd, JobKind::Image, 0, 0},
      {JobKind::Image, JobKind::Media, 0, 1}, {JobKind::Image, JobKind::Image, 0, 1}, {JobKind::Image, JobKind::Cd, 0, 0},
  };
  for (const Case& c : cases) {
    JobControl jobs;
    CountingEngine engine;
    ASSERT_TRUE(jobs.Begin(c.running, engine));
    jobs.Stop(c.stop);
    EXPECT_EQ(engine.stops, c.stops) << static_cast<int>(c.running) << " stopped by " << static_cast<int>(c.stop);
    EXPECT_EQ(engine.ends, c.ends) << static_cast<int>(c.running) << " ended by " << static_cast<int>(c.stop);
  }
}

TEST(JobControl, OneJobAtATimeAndNoStopAfterItsEnd) {
  JobControl jobs;
  CountingEngine media, other;
  jobs.Stop(JobKind::Media);  // nothing runs: nothing happens
  ASSERT_TRUE(jobs.Begin(JobKind::Media, media));
  // The refused Begin must leave the running job in place, and other is not taken over.
  EXPECT_FALSE(jobs.Begin(JobKind::Cd, other));
  jobs.End();
  // After End the engine may no longer exist, so a late stop must not reach it.
  jobs.Stop(JobKind::Media);
  EXPECT_EQ(media.stops, 0);
  // Begin works again only because End freed the place.
  ASSERT_TRUE(jobs.Begin(JobKind::Image, other));
  jobs.Stop(JobKind::Media);
  EXPECT_EQ(other.ends, 1);
  EXPECT_EQ(media.stops, 0);
}

}  // namespace
