// The progress shown on the window's taskbar button.
#pragma once

#include <cstdint>

namespace winui {

class TaskbarProgress {
 public:
  virtual ~TaskbarProgress() = default;
  // No progress on the button.
  virtual void Hide() = 0;
  // Work running: done of total.
  virtual void Normal(std::uint64_t done, std::uint64_t total) = 0;
  // Work failed: the bar turns red at done of total.
  virtual void Error(std::uint64_t done, std::uint64_t total) = 0;
};

}  // namespace winui
