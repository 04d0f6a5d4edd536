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

// A camera that answers every version query: the AP version's first byte as given, then bytes
// for its one-byte reads, the factory and the customer versions.
inline CameraScenario Versions(std::uint8_t apByte0) {
  CameraScenario s;
  s.apVersion = {apByte0, 11, 12, 13, 14, 15, 16, 17};
  s.apBytes = {21, 22, 23, 24};
  s.factoryVersion = {200, 1, 2, 3, 4, 5, 6, 7};
  s.customerVersion = {9, 8, 7, 255, 5, 4};
  return s;
}
