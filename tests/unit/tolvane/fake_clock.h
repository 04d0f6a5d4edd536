// Records the waits instead of sitting through them.
#pragma once

#include <cstdint>
#include <vector>

#include "tolvane/link/clock.h"

class FakeClock : public Clock {
 public:
  void Sleep(std::uint32_t milliseconds) override { sleeps.push_back(milliseconds); }
  std::vector<std::uint32_t> sleeps;
};
