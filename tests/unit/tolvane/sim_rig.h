// The simulated camera in process, with its transcript kept in memory, and fresh link globals.
#pragma once

#include <string>

#include "doubles/camera/simulated_camera.h"
#include "tolvane/link/request_table.h"

// The size of the request block that the simulated camera logs for each request.
inline const std::string kBlock = " block=" + std::to_string(kRequestBlockSize);

struct SimRig {
  explicit SimRig(const CameraScenario& scenario = {}) : camera(scenario, transcript) { g_requestTable = RequestTable{}; }
  MemoryTranscript transcript;
  SimulatedCamera camera;
};

inline CameraScenario NoCamera() {
  CameraScenario s;
  s.present = 0;
  return s;
}
