#include "converter/job_control.h"

#include <gtest/gtest.h>

namespace {

class CountingEngine : public Engine {
 public:
  EngineResult Run(const std::vector<std::wstring>&, EngineListener&, EngineFeed*) override { return {}; }
  void Stop() override { ++stops; }
  int stops = 0;
};

TEST(JobControl, EachStopReachesOnlyItsOwnKindOfJob) {
  JobControl jobs;
  CountingEngine media, other;
  jobs.Stop(JobKind::Media);  // nothing runs: nothing happens
  ASSERT_TRUE(jobs.Begin(JobKind::Media, media));
  jobs.Stop(JobKind::Cd);
  jobs.Stop(JobKind::Image);
  EXPECT_EQ(media.stops, 0);
  jobs.Stop(JobKind::Media);
  EXPECT_EQ(media.stops, 1);

  EXPECT_FALSE(jobs.Begin(JobKind::Cd, other));  // one conversion at a time
  jobs.End();
  jobs.Stop(JobKind::Media);
  EXPECT_EQ(media.stops, 1);

  ASSERT_TRUE(jobs.Begin(JobKind::Cd, other));
  jobs.Stop(JobKind::Media);
  jobs.Stop(JobKind::Cd);
  EXPECT_EQ(other.stops, 1);
  EXPECT_EQ(media.stops, 1);
}

}  // namespace
