// One camera operation's link: finds the camera, opens the pipe it needs and sends one request.
// Nothing outlives the operation: every opening discovers the camera afresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "camera_driver.h"

// Closes a driver handle when it goes out of scope.
class PipeHandle {
 public:
  PipeHandle(CameraDriver& driver, DriverHandle handle) : m_driver(&driver), m_handle(handle) {}
  PipeHandle(PipeHandle&& other) noexcept
      : m_driver(other.m_driver), m_handle(std::exchange(other.m_handle, kInvalidDriverHandle)) {}
  PipeHandle(const PipeHandle&) = delete;
  PipeHandle& operator=(const PipeHandle&) = delete;
  PipeHandle& operator=(PipeHandle&&) = delete;
  ~PipeHandle() {
    if (Valid()) m_driver->Close(m_handle);
  }
  bool Valid() const { return m_handle != kInvalidDriverHandle; }
  DriverHandle Get() const { return m_handle; }

 private:
  CameraDriver* m_driver;
  DriverHandle m_handle;
};

inline constexpr int kRequestPipe = 1;
inline constexpr int kDataPipe = 2;

class CCameraLink {
 public:
  static constexpr std::size_t kPipeNameCapacity = 32;
  static constexpr std::size_t kDevicePathCapacity = 256;

  explicit CCameraLink(CameraDriver& driver);
  virtual ~CCameraLink() = default;
  CCameraLink(const CCameraLink&) = delete;
  CCameraLink& operator=(const CCameraLink&) = delete;

  PipeHandle OpenPipe(int pipeName);
  bool FindDevice(const DeviceClassId& interfaceClass);
  int SendCommand(std::uint8_t request, std::uint16_t index, std::uint16_t value);
  int VendorOut(std::uint8_t request, std::uint16_t index, std::uint16_t value, std::uint16_t length, void* buffer);
  int VendorIn(std::uint8_t request, std::uint16_t index, std::uint16_t value, std::uint16_t length, void* buffer);

  const wchar_t* DevicePath() const { return m_devicePath; }
  CameraDriver& Driver() const { return m_driver; }

 private:
  int Issue(std::uint32_t controlCode, RequestBlock& block);

  CameraDriver& m_driver;
  wchar_t m_pipeNames[4][kPipeNameCapacity];
  wchar_t m_devicePath[kDevicePathCapacity];
};

// The request filter: 0 (held back, counts as done), kFilterSend, or the refused request code.
int CheckRequest(std::uint8_t request, std::uint16_t index);
// Filtered VendorIn and VendorOut on a link of their own: 0, 22 or the filter's answer.
int RequestIn(CameraDriver& driver, std::uint8_t request, std::uint16_t index, std::uint16_t value,
              std::uint16_t length, void* buffer);
int RequestOut(CameraDriver& driver, std::uint8_t request, std::uint16_t index, std::uint16_t value,
               std::uint16_t length, void* buffer);
