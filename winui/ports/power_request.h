// Keeps the computer awake while long work runs: the system, and the display when asked.
#pragma once

#include <memory>
#include <string>

namespace winui {

enum class StayAwake { System, SystemAndDisplay };

// One hold on the power state, released when it is destroyed. Destroy it on the thread that
// acquired it: the fallback on older systems is a state of that thread.
class PowerRequest {
 public:
  virtual ~PowerRequest() = default;
};

class PowerRequests {
 public:
  virtual ~PowerRequests() = default;
  // The reason is what the system shows to whoever asks why the computer does not sleep.
  virtual std::unique_ptr<PowerRequest> Acquire(const std::wstring& reason, StayAwake what) = 0;
};

}  // namespace winui
