// The camera driver as one press sees it: passes every call on, notes what failed last and how
// far the current stream has come, so the press can say why it failed and show its progress.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "camera_driver.h"

struct LinkFailure {
  enum class Kind {
    NoCamera,    // no interface of the camera's class is present
    NotOpened,   // an interface or pipe would not open
    Request,     // a vendor request failed
    Write,       // a write to the data pipe failed
    ShortWrite,  // the data pipe took less than it was given
  };
  Kind kind;
  // The driver's system error code; 0 when it gave none.
  std::uint32_t error = 0;
  // Request: the request's code and index.
  std::uint8_t request = 0;
  std::uint16_t index = 0;
  // Write and ShortWrite: the block being sent, counted from 1, of the stream's blocks.
  std::uint32_t block = 0;
  std::uint32_t blocks = 0;
};

class LinkWatch : public CameraDriver {
 public:
  // blocksSent: called after each write with the blocks the stream has delivered so far.
  LinkWatch(CameraDriver& driver, std::function<void(std::uint32_t sent, std::uint32_t blocks)> blocksSent)
      : m_driver(driver), m_blocksSent(std::move(blocksSent)) {}

  // The writes that follow carry a stream of blocks of blockSize bytes.
  void BeginStream(std::uint32_t blockSize, std::uint32_t blocks);
  const std::optional<LinkFailure>& Failure() const { return m_failure; }

  std::vector<std::optional<std::wstring>> PresentInterfaces(const DeviceClassId& interfaceClass) override;
  DriverHandle Open(const std::wstring& path) override;
  bool Control(DriverHandle pipe, std::uint32_t controlCode, void* block, std::uint32_t blockSize) override;
  bool Write(DriverHandle pipe, const std::uint8_t* data, std::uint32_t length, std::uint32_t& written) override;
  void Close(DriverHandle handle) override { m_driver.Close(handle); }
  std::uint32_t LastError() const override { return m_driver.LastError(); }
  bool Simulated() const override { return m_driver.Simulated(); }

 private:
  // The 1-based block that holds the byte at this offset of the stream.
  std::uint32_t BlockAt(std::uint64_t offset) const;

  CameraDriver& m_driver;
  std::function<void(std::uint32_t, std::uint32_t)> m_blocksSent;
  std::optional<LinkFailure> m_failure;
  std::uint32_t m_blockSize = 1;
  std::uint32_t m_blocks = 0;
  std::uint64_t m_sent = 0;
};
