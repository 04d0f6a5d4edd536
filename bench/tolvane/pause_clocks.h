// The pause implementations a benchmark runs with on this platform.
#pragma once

#include <memory>
#include <vector>

#include "tolvane/link/clock.h"

struct NamedClock {
  const char* name;
  std::unique_ptr<Clock> clock;
};

std::vector<NamedClock> PauseClocks();
