/*
 * Supplies a plain thread sleep as the one clock to measure.
 */
#include "pause_clocks.h"

#include "sleeping_clock.h"

std::vector<NamedClock> PauseClocks() {
  std::vector<NamedClock> clocks;
  clocks.push_back({"sleep", std::make_unique<SleepingClock>()});
  return clocks;
}
