// The simulated camera in process, with its transcript kept in memory, and fresh link globals.
#pragma once

#include "doubles/camera/simulated_camera.h"
#include "tolvane/link/request_table.h"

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
