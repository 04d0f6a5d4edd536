// The job's thread under the test's control.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "events.h"
#include "orvina/ports/job_runtime.h"

// Keeps the job body for the test to run, as if the thread had been scheduled.
class FakeJobStarter : public JobStarter {
 public:
  bool Start(std::function<void()> body) override {
    if (!starts) return false;
    ++started;
    pending = std::move(body);
    return true;
  }
  void RunPending() {
    auto body = std::move(pending);
    pending = nullptr;
    body();
  }
  // The job thread is taken to run on while the window waits, unless the test says it ends.
  bool WaitForEnd(int milliseconds) override {
    waits.push_back(milliseconds);
    if (endsAfterWaits && waits.size() >= *endsAfterWaits) return true;
    return false;
  }
  bool starts = true;
  int started = 0;
  std::optional<std::size_t> endsAfterWaits;
  std::vector<int> waits;
  std::function<void()> pending;
};
