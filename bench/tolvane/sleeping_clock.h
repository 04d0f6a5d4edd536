#pragma once

#include <chrono>
#include <thread>

#include "tolvane/link/clock.h"

// A plain sleep of the calling thread.
class SleepingClock : public Clock {
 public:
  void Sleep(std::uint32_t milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
};
