// Time spent in BulkWrite against its pause floor, with the simulated camera's pipe.
#include <chrono>
#include <cstdio>
#include <vector>

#include "doubles/camera/simulated_camera.h"
#include "pause_clocks.h"
#include "tolvane/link/bulk_write.h"

namespace {

using Ms = std::chrono::duration<double, std::milli>;

// Drops what the camera records, so that keeping a transcript adds little to BulkWrite's own time.
class DiscardTranscript : public CameraTranscript {
 public:
  void Line(const std::string&) override {}
  void Stream(int, const std::vector<std::uint8_t>&) override {}
};

// Separates the pauses from everything else BulkWrite does.
class MeasuringClock : public Clock {
 public:
  explicit MeasuringClock(Clock& inner) : m_inner(inner) {}
  void Sleep(std::uint32_t milliseconds) override {
    const auto start = std::chrono::steady_clock::now();
    m_inner.Sleep(milliseconds);
    // slept takes the time that really passed, floorMs the time asked for: a 1 ms pause that lasts
    // 1.5 ms adds 1.5 to one and 1 to the other.
    slept += std::chrono::steady_clock::now() - start;
    floorMs += milliseconds;
  }
  Ms slept{0};
  double floorMs = 0;

 private:
  Clock& m_inner;
};

void Run(const char* clockName, Clock& clock, const char* caseName, std::uint32_t length, std::uint32_t chunk) {
  const std::vector<std::uint8_t> data(length, 0xA5);
  double bestTotal = 1e300, bestOwn = 1e300, floorMs = 0;
  for (int round = 0; round < 3; ++round) {
    // Each round gets a new camera and clock, so no state or pause sums carry over.
    DiscardTranscript transcript;
    SimulatedCamera camera(CameraScenario{}, transcript);
    MeasuringClock measuring(clock);
    const auto start = std::chrono::steady_clock::now();
    const int status = BulkWrite(camera, measuring, length, chunk, data.data());
    const Ms total = std::chrono::steady_clock::now() - start;
    if (status != 0) std::printf("  status %d\n", status);
    floorMs = measuring.floorMs;
    bestTotal = std::min(bestTotal, total.count());
    // Chosen apart from bestTotal, so the two may come from different rounds. Overlong pauses
    // raise the total but not this figure.
    bestOwn = std::min(bestOwn, total.count() - measuring.slept.count());
  }
  std::printf("%-8s %-25s floor %7.1f ms  total %7.1f ms  total/floor %.3f  own %6.2f ms  own/floor %5.2f%%\n",
              clockName, caseName, floorMs, bestTotal, bestTotal / floorMs, bestOwn, 100.0 * bestOwn / floorMs);
}

}  // namespace

int main() {
  std::printf("BulkWrite against the pause floor (best of 3); own = time outside the pauses\n");
  // NamedClock owns its clock through a unique_ptr and cannot be copied, hence the reference; the
  // loop keeps the returned vector alive.
  for (const NamedClock& c : PauseClocks()) {
    // 256 chunks here against 8 in the next case, which shows what the work per chunk costs.
    Run(c.name, *c.clock, "1 MiB in 4 KiB chunks", 1 << 20, 4096);
    Run(c.name, *c.clock, "512 KiB in 64 KiB chunks", 1 << 19, 0x10000);
  }
  return 0;
}
