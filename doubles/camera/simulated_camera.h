// A camera driver without a camera: interfaces from a scenario, requests on PIPE00 answered
// from it, data on PIPE01 collected, faults at the n-th request or write, and a transcript.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "camera_scenario.h"
#include "tolvane/link/camera_driver.h"

// Where the simulated camera reports what it saw.
class CameraTranscript {
 public:
  virtual ~CameraTranscript() = default;
  virtual void Line(const std::string& line) = 0;
  // One opening of PIPE01 until its close; streams count from 1.
  virtual void Stream(int number, const std::vector<std::uint8_t>& bytes) = 0;
};

class MemoryTranscript : public CameraTranscript {
 public:
  void Line(const std::string& line) override { lines.push_back(line); }
  void Stream(int, const std::vector<std::uint8_t>& bytes) override { streams.push_back(bytes); }
  std::vector<std::string> lines;
  std::vector<std::vector<std::uint8_t>> streams;
};

// The memory of the program that sent a request, where the block's two addresses point: the
// camera's own process in the rehearsal, another process behind a driver.
class CallerMemory {
 public:
  virtual ~CallerMemory() = default;
  // 4 for a 32-bit caller, 8 for a 64-bit one: the request block's layout follows it.
  virtual std::size_t AddressSize() const = 0;
  virtual bool Read(std::uint64_t address, void* into, std::size_t size) = 0;
  virtual bool Write(std::uint64_t address, const void* from, std::size_t size) = 0;
};

// This process's own memory.
CallerMemory& OwnMemory();

// A request block as the driver reads it: the fields at their documented offsets for the
// caller's pointer size, whatever the caller filled in.
struct ReceivedBlock {
  std::uint32_t size = 0;
  // The documented size, with every reserved byte zero.
  bool wellFormed = false;
  std::uint8_t request = 0;
  std::uint16_t value = 0;
  std::uint16_t index = 0;
  std::uint64_t buffer = 0;
  std::uint64_t lengthAddress = 0;
  std::uint8_t direction = 0;
};

ReceivedBlock ReadRequestBlock(const void* block, std::uint32_t size, std::size_t addressSize);

struct SimRequest {
  std::uint8_t request;
  std::uint16_t index;
  std::uint16_t value;
  std::uint32_t length;
  bool in;
  std::uint32_t controlCode;
  std::uint32_t blockSize;
  bool ok;
  std::vector<std::uint8_t> data;  // host-to-camera data
};

class SimulatedCamera : public CameraDriver {
 public:
  // hold: what the write named by the scenario's holdWrite waits on, after its "held" line;
  // memory: where the requests' addresses point.
  SimulatedCamera(const CameraScenario& scenario, CameraTranscript& transcript,
                  std::function<void()> hold = [] {}, CallerMemory& memory = OwnMemory())
      : m_scenario(scenario), m_transcript(transcript), m_hold(std::move(hold)), m_memory(memory) {}

  std::vector<std::optional<std::wstring>> PresentInterfaces(const DeviceClassId& interfaceClass) override;
  DriverHandle Open(const std::wstring& path) override;
  // A block of any size but the documented one, or with a reserved byte set, fails.
  bool Control(DriverHandle pipe, std::uint32_t controlCode, void* block, std::uint32_t blockSize) override;
  bool Write(DriverHandle pipe, const std::uint8_t* data, std::uint32_t length, std::uint32_t& written) override;
  void Close(DriverHandle handle) override;
  std::uint32_t LastError() const override { return m_lastError; }
  bool Simulated() const override { return true; }

  static std::wstring InterfacePath(int index);
  // Every request and every pipe write so far, and the paths the link asked to open.
  const std::vector<SimRequest>& Requests() const { return m_requests; }
  int Writes() const { return m_writes; }
  const std::vector<std::wstring>& OpenedPaths() const { return m_openedPaths; }
  std::size_t OpenHandles() const { return m_open.size(); }
  // Unplugged during a write: gone until it is made again.
  bool Gone() const { return m_gone; }

 private:
  enum class Kind { Interface, RequestPipe, DataPipe, OtherPipe };
  struct OpenFile {
    Kind kind;
    int stream;
    std::vector<std::uint8_t> bytes;
  };
  bool Answer(const ReceivedBlock& block, std::uint32_t length);
  bool Fail(std::uint32_t error);

  CameraScenario m_scenario;
  CameraTranscript& m_transcript;
  std::function<void()> m_hold;
  CallerMemory& m_memory;
  std::map<DriverHandle, OpenFile> m_open;
  DriverHandle m_nextHandle = 1;
  int m_streams = 0;
  int m_writes = 0;
  std::uint32_t m_lastError = 0;
  // Unplugged: no interface is listed and nothing opens any more.
  bool m_gone = false;
  std::vector<SimRequest> m_requests;
  std::vector<std::wstring> m_openedPaths;
};

// The transcript's line for one request.
std::string RequestLine(const SimRequest& request);
