// What the simulated camera is like: its interfaces, its answers and the faults it injects.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tolvane/ports/profile.h"

struct CameraScenario {
  int present = 1;
  // Per interface in enumeration order; interfaces beyond the list are openable.
  std::vector<bool> openable;
  std::array<std::uint8_t, 8> apVersion = {};
  std::array<std::uint8_t, 4> apBytes = {};  // answers for AP byte 1 to 4
  std::array<std::uint8_t, 8> factoryVersion = {};
  std::array<std::uint8_t, 6> customerVersion = {};
  std::uint8_t state = 0;
  // 1-based counts of the vendor request or pipe write that misbehaves; 0 never.
  int failRequest = 0;
  int failWrite = 0;
  int shortWrite = 0;
  // The system error code a failed request or write gives (FailRequest, FailWrite).
  std::uint32_t failError = 31;
  // The pipe write during which the camera is unplugged: it fails, and the camera is gone after it.
  int disconnectWrite = 0;
  // The pipe write that waits, before it is taken, until the test lets it go on; 0 never.
  int holdWrite = 0;

  bool Openable(int index) const { return index >= static_cast<int>(openable.size()) || openable[index]; }
};

// Section [Camera] of the scenario file, read through the platform's profile functions.
CameraScenario LoadScenario(Profile& profile, const std::wstring& path);
