// What the camera link needs from the camera's kernel-mode driver: its device interfaces, pipes
// opened as files below them, vendor requests through a control call, and writes to a pipe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "request_block.h"

struct DeviceClassId {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
};

// The camera driver's device-interface class.
inline constexpr DeviceClassId kCameraInterfaceClass = {
    0xCB519FA1, 0xE908, 0x11D2, {0xAA, 0xDD, 0x00, 0x60, 0x67, 0x34, 0x87, 0xB7}};

// An open file on the driver; the invalid value matches the system's invalid handle.
using DriverHandle = std::intptr_t;
inline constexpr DriverHandle kInvalidDriverHandle = -1;

inline constexpr std::uint32_t kIoctlVendorRequest = 0x22000C;
inline constexpr std::uint32_t kIoctlVendorCommand9 = 0x220010;

class CameraDriver {
 public:
  virtual ~CameraDriver() = default;
  // The present interfaces of the class in enumeration order; an entry is empty when the
  // interface's detail record could not be read. Empty when the set could not be obtained.
  virtual std::vector<std::optional<std::wstring>> PresentInterfaces(const DeviceClassId& interfaceClass) = 0;
  // Read and write access and sharing, existing files only.
  virtual DriverHandle Open(const std::wstring& path) = 0;
  // The request block of blockSize bytes goes in and comes back; true when the control call succeeded.
  virtual bool Control(DriverHandle pipe, std::uint32_t controlCode, void* block, std::uint32_t blockSize) = 0;
  // False when the write call failed; otherwise written holds the count the driver took.
  virtual bool Write(DriverHandle pipe, const std::uint8_t* data, std::uint32_t length, std::uint32_t& written) = 0;
  virtual void Close(DriverHandle handle) = 0;
  // The system's error code for the last Open, Control or Write that failed; 0 when it gave none.
  virtual std::uint32_t LastError() const { return 0; }
  // True for a camera that only rehearses: nothing reaches a real camera.
  virtual bool Simulated() const { return false; }
};

// The program's driver: the Win32 adapter in Tolvane, the simulated camera in TolvaneSim.
CameraDriver& TheCameraDriver();
