/*
 * Plays the camera's driver in memory: Open hands out numbered handles, Control decodes a request
 * block and answers it from the scenario, Write collects bytes, and Close passes a finished stream
 * to the transcript. Requests and writes are counted even when they fail, and those counts decide
 * when an injected fault strikes. Open, Control and Write report failures through Fail, which
 * leaves the reason for LastError. Nothing here locks, so calls must not overlap.
 */
#include "simulated_camera.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tolvane/link/system_errors.h"

namespace {

constexpr wchar_t kClassSuffix[] = L"#{cb519fa1-e908-11d2-aadd-0060673487b7}";

bool SameClass(const DeviceClassId& a, const DeviceClassId& b) {
  return a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3 &&
         std::memcmp(a.data4, b.data4, sizeof(a.data4)) == 0;
}

// The digits are a minimum, padded with zeros: Hex(1, 4) gives "0x0001".
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%0*X", digits, value);
  return text;
}

bool AllZero(const std::uint8_t* bytes, std::size_t count) {
  return std::all_of(bytes, bytes + count, [](std::uint8_t b) { return b == 0; });
}

}  // namespace

// Treats an address as a pointer in this process and copies directly, so it must be valid for the
// whole size; true is the only result.
class ProcessMemory : public CallerMemory {
 public:
  std::size_t AddressSize() const override { return sizeof(void*); }
  bool Read(std::uint64_t address, void* into, std::size_t size) override {
    // memcpy must not be given a null pointer even for zero bytes, hence the check.
    if (size > 0) std::memcpy(into, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address)), size);
    return true;
  }
  bool Write(std::uint64_t address, const void* from, std::size_t size) override {
    if (size > 0) std::memcpy(reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), from, size);
    return true;
  }
};

CallerMemory& OwnMemory() {
  // Made on first use, so it is ready as a default argument even for a camera built during static
  // initialization.
  static ProcessMemory memory;
  return memory;
}

ReceivedBlock ReadRequestBlock(const void* block, std::uint32_t size, std::size_t addressSize) {
  // Eight bytes of fixed fields, then two addresses: the direction byte lies at 16 for 4-byte
  // addresses and at 24 for 8-byte ones. A block of another size returns before any byte of it is
  // read.
  const std::size_t direction = 8 + 2 * addressSize;
  ReceivedBlock r;
  r.size = size;
  // The direction byte, then reserved bytes up to the next address boundary: 20 or 32 bytes.
  if (size != direction + addressSize) return r;
  const auto* b = static_cast<const std::uint8_t*>(block);
  r.request = b[0];
  r.value = static_cast<std::uint16_t>(b[2] | b[3] << 8);
  r.index = static_cast<std::uint16_t>(b[4] | b[5] << 8);
  // Assembled byte by byte, lowest first, so the block needs no alignment and the caller's pointer
  // size may differ from this process's.
  for (std::size_t i = 0; i < addressSize; ++i) {
    r.buffer |= std::uint64_t{b[8 + i]} << (8 * i);
    r.lengthAddress |= std::uint64_t{b[8 + addressSize + i]} << (8 * i);
  }
  r.direction = b[direction];
  // The fields stay filled in when a reserved byte is set, so the transcript can still show what
  // was sent.
  r.wellFormed = b[1] == 0 && AllZero(b + 6, 2) && AllZero(b + direction + 1, size - direction - 1);
  return r;
}

std::wstring SimulatedCamera::InterfacePath(int index) {
  return L"\\\\?\\usb#vid_0000&pid_0000#sim" + std::to_wstring(index) + kClassSuffix;
}

std::vector<std::optional<std::wstring>> SimulatedCamera::PresentInterfaces(const DeviceClassId& interfaceClass) {
  std::vector<std::optional<std::wstring>> paths;
  if (!SameClass(interfaceClass, kCameraInterfaceClass) || m_gone) return paths;
  for (int i = 0; i < m_scenario.present; ++i) paths.emplace_back(InterfacePath(i));
  return paths;
}

// Returns false so that a caller can record the error and fail in one statement.
bool SimulatedCamera::Fail(std::uint32_t error) {
  m_lastError = error;
  return false;
}

DriverHandle SimulatedCamera::Open(const std::wstring& path) {
  m_openedPaths.push_back(path);
  for (int i = 0; i < m_scenario.present && !m_gone; ++i) {
    const std::wstring base = InterfacePath(i);
    // The match is case-sensitive. The "#" after the number keeps interface 1 from matching a path
    // of interface 10.
    if (path.compare(0, base.size(), base) != 0) continue;
    const std::wstring rest = path.substr(base.size());
    Kind kind;
    if (rest.empty()) kind = Kind::Interface;
    else if (rest == L"\\PIPE00") kind = Kind::RequestPipe;
    else if (rest == L"\\PIPE01") kind = Kind::DataPipe;
    else if (rest == L"\\PIPE02") kind = Kind::OtherPipe;
    else break;
    // As the driver answers while another program has the camera open.
    if (!m_scenario.Openable(i)) {
      Fail(kErrorSharingViolation);
      return kInvalidDriverHandle;
    }
    const DriverHandle handle = m_nextHandle++;
    // Only openings of the data pipe take a stream number. Handles count up and are not reused
    // after Close.
    m_open[handle] = OpenFile{kind, kind == Kind::DataPipe ? ++m_streams : 0, {}};
    return handle;
  }
  Fail(kErrorFileNotFound);
  return kInvalidDriverHandle;
}

bool SimulatedCamera::Answer(const ReceivedBlock& block, std::uint32_t length) {
  const CameraScenario& s = m_scenario;
  std::vector<std::uint8_t> answer;
  if (block.request == 0x20 && block.index == 0 && block.value == 0) {
    answer.assign(s.apVersion.begin(), s.apVersion.end());
  } else if (block.request == 0x20 && block.index == 0 && block.value >= 1 && block.value <= 4) {
    // Values count from 1 and the array from 0: value 3 answers with apBytes[2].
    answer.assign(1, s.apBytes[block.value - 1]);
  } else if (block.request == 0x20 && block.index == 1) {
    answer.assign(s.factoryVersion.begin(), s.factoryVersion.end());
  } else if (block.request == 0x20 && block.index == 2) {
    answer.assign(s.customerVersion.begin(), s.customerVersion.end());
  } else if (block.request == 0x21) {
    answer.assign(1, s.state);
  } else {
    return false;  // a request this camera does not know stalls
  }
  // The answer is cut to the caller's length: with length 4, only the first four bytes of an
  // eight-byte version are written.
  return m_memory.Write(block.buffer, answer.data(), std::min<std::size_t>(answer.size(), length));
}

bool SimulatedCamera::Control(DriverHandle pipe, std::uint32_t controlCode, void* bytes,
                              std::uint32_t blockSize) {
  auto file = m_open.find(pipe);
  const ReceivedBlock block = ReadRequestBlock(bytes, blockSize, m_memory.AddressSize());
  std::uint32_t length = 0;
  bool readable = true;
  // The length stays 0 when the block is malformed or has no length address.
  if (block.wellFormed && block.lengthAddress) readable = m_memory.Read(block.lengthAddress, &length, sizeof(length));
  SimRequest request{block.request, block.index, block.value, length, block.direction == kCameraToHost,
                     controlCode,   blockSize,   false,       {}};
  if (readable && !request.in && length > 0) {
    request.data.resize(length);
    readable = m_memory.Read(block.buffer, request.data.data(), length);
    if (!readable) request.data.clear();
  }
  // This request is not in the list yet, hence the 1 added: failRequest 1 strikes the first
  // request, and 0 matches none.
  const bool injected = static_cast<int>(m_requests.size()) + 1 == m_scenario.failRequest;
  // Answer stands last, so a request that fails for another reason leaves the caller's buffer
  // untouched.
  request.ok = block.wellFormed && readable && file != m_open.end() && file->second.kind == Kind::RequestPipe &&
               !injected && (!request.in || Answer(block, length));
  m_requests.push_back(request);
  m_transcript.Line(RequestLine(request));
  return request.ok || Fail(injected ? m_scenario.failError : kErrorGeneralFailure);
}

bool SimulatedCamera::Write(DriverHandle pipe, const std::uint8_t* data, std::uint32_t length,
                            std::uint32_t& written) {
  // Counted before the handle is checked, so a write to a wrong handle also moves the scenario's
  // numbers on.
  const int number = ++m_writes;
  if (number == m_scenario.holdWrite) {
    m_transcript.Line("write " + std::to_string(number) + " held");
    m_hold();
  }
  // Looked up after the hold, which may run other code that closes the handle; an iterator taken
  // earlier could then dangle.
  auto file = m_open.find(pipe);
  const std::string head = "write length=" + std::to_string(length);
  if (file == m_open.end() || file->second.kind != Kind::DataPipe) {
    m_transcript.Line(head + " fail");
    return Fail(kErrorInvalidHandle);
  }
  // Comes before the unplugging, so if both name the same write, it fails and the camera stays.
  if (number == m_scenario.failWrite) {
    m_transcript.Line(head + " fail");
    return Fail(m_scenario.failError);
  }
  if (number == m_scenario.disconnectWrite) {
    m_gone = true;
    m_transcript.Line(head + " disconnected");
    return Fail(kErrorDeviceNotConnected);
  }
  // A short write still succeeds; only the count tells: of 512 bytes, 511 are kept and reported.
  // An empty write cannot be short.
  const bool isShort = number == m_scenario.shortWrite && length > 0;
  written = isShort ? length - 1 : length;
  file->second.bytes.insert(file->second.bytes.end(), data, data + written);
  m_transcript.Line(head + (isShort ? " short" : " ok"));
  return true;
}

void SimulatedCamera::Close(DriverHandle handle) {
  auto file = m_open.find(handle);
  // Closing a handle a second time does nothing, so a stream is reported once.
  if (file == m_open.end()) return;
  if (file->second.kind == Kind::DataPipe) m_transcript.Stream(file->second.stream, file->second.bytes);
  m_open.erase(file);
}

std::string RequestLine(const SimRequest& request) {
  std::string line = "request code=" + Hex(request.request, 2) + " index=" + Hex(request.index, 4) +
                     " value=" + Hex(request.value, 4) + " length=" + std::to_string(request.length) +
                     " dir=" + (request.in ? "in" : "out") + " ioctl=" + Hex(request.controlCode, 8) +
                     " block=" + std::to_string(request.blockSize) + (request.ok ? " ok" : " fail");
  if (!request.data.empty()) {
    line += " data=";
    // Two hex digits and the terminator.
    char byte[3];
    for (std::uint8_t b : request.data) {
      std::snprintf(byte, sizeof(byte), "%02x", b);
      line += byte;
    }
  }
  return line;
}
