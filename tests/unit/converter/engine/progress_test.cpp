/*
 * Checks how Progress holds a percentage, how EngineProgress derives it from the engine's log and
 * progress lines, and how PercentOf rounds. EngineProgress writes into the Progress it was given,
 * so the tests read the result there.
 */
#include "converter/engine/progress.h"

#include <gtest/gtest.h>

namespace {

TEST(Progress, NeverDecreasesAndReachesHundredOnlyOnSuccess) {
  Progress progress;
  progress.Raise(40);
  progress.Raise(10);
  EXPECT_EQ(progress.Percent(), 40);
  // Raise stops at 99 however large the value, which leaves 100 to Complete.
  progress.Raise(250);
  EXPECT_EQ(progress.Percent(), 99);
  progress.Complete();
  EXPECT_EQ(progress.Percent(), 100);
  progress.Reset();
  EXPECT_EQ(progress.Percent(), 0);
}

TEST(Progress, EnginePositionAgainstTheInputsDuration) {
  Progress progress;
  EngineProgress engine(progress);
  engine.OnProgressLine(L"out_time_us=1000000");  // before the duration is known
  EXPECT_EQ(progress.Percent(), 0);
  engine.OnLogText(L"  Duration: 00:00:10.00, bitrate: 1411 kb/s");
  engine.OnLogText(L"  Duration: 00:00:01.00, bitrate: 1411 kb/s");  // a later stream's, not the input's
  engine.OnProgressLine(L"out_time_ms=-9223372036854775807");  // early placeholder
  EXPECT_EQ(progress.Percent(), 0);
  // 2500000 microseconds are 2.5 of the 10 seconds, hence 25.
  engine.OnProgressLine(L"out_time_ms=2500000");  // microseconds despite its name
  EXPECT_EQ(progress.Percent(), 25);
  engine.OnProgressLine(L"out_time_us=5000000");
  EXPECT_EQ(progress.Percent(), 50);
  engine.OnProgressLine(L"out_time_us=4000000");
  EXPECT_EQ(progress.Percent(), 50);
  engine.OnProgressLine(L"out_time=00:00:09.000000");
  engine.OnProgressLine(L"progress=end");
  // 10.1 seconds lie past the stated duration, and progress=end has already been seen, yet neither
  // brings 100.
  engine.OnProgressLine(L"out_time_us=10100000");
  EXPECT_EQ(progress.Percent(), 99);
}

TEST(Progress, PercentOfATotal) {
  EXPECT_EQ(PercentOf(0, 0), 0);
  EXPECT_EQ(PercentOf(1, 3), 33);
  EXPECT_EQ(PercentOf(5, 3), 100);
  // Multiplying this value by 100 first would overflow 64 bits and give a wrong share.
  EXPECT_EQ(PercentOf(UINT64_MAX / 2, UINT64_MAX / 2), 100);
}

}  // namespace
