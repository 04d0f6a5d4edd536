#include "pause_clocks.h"
#include "sleeping_clock.h"
#include "tolvane/win32/isp_ports_win32.h"

// Tolvane's own waits, which look at the queue between slices, beside a plain sleep.
std::vector<NamedClock> PauseClocks() {
  std::vector<NamedClock> clocks;
  clocks.push_back({"sleep", std::make_unique<SleepingClock>()});
  clocks.push_back({"ui", std::make_unique<UiClock>()});
  return clocks;
}
