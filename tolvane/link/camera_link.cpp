/*
 * Finds the camera, opens one of its pipes and sends vendor requests over it. RequestIn and
 * RequestOut consult CheckRequest first and build a CCameraLink only for a request that is to be
 * sent. VendorIn, VendorOut and SendCommand fill a request block and leave it to Issue, which
 * opens the request pipe for that one call. OpenPipe depends on FindDevice having just written
 * m_devicePath, which it then extends.
 */
#include "camera_link.h"

#include <algorithm>
#include <cwchar>

#include "link_status.h"
#include "request_table.h"

namespace {

// Indexed by OpenPipe's argument: kRequestPipe, 1, gives PIPE00 and kDataPipe, 2, gives PIPE01. A
// name longer than kPipeNameLength would break the path limit below.
constexpr const wchar_t* kPipeNames[] = {L"PIPE00", L"PIPE00", L"PIPE01", L"PIPE02"};
constexpr std::size_t kPipeNameLength = 6;
// An interface path longer than this leaves no room for "\", a pipe name and the terminator.
constexpr std::size_t kMaxInterfacePath = CCameraLink::kDevicePathCapacity - 1 - kPipeNameLength - 1;

int FilteredRequest(CameraDriver& driver, bool in, std::uint8_t request, std::uint16_t index,
                    std::uint16_t value, std::uint16_t length, void* buffer) {
  const int verdict = CheckRequest(request, index);
  if (verdict != kFilterSend) return verdict;
  CCameraLink link(driver);
  const int status = in ? link.VendorIn(request, index, value, length, buffer)
                        : link.VendorOut(request, index, value, length, buffer);
  // Every link failure becomes 22 here, so a camera that could not be opened is not reported as 21
  // to callers of RequestIn and RequestOut.
  return status == kLinkOk ? kLinkOk : kLinkRequestFailed;
}

// The block stores the two addresses, not the data behind them, so both must stay alive until the
// control call returns.
RequestBlock MakeBlock(std::uint8_t request, std::uint16_t index, std::uint16_t value, void* buffer,
                       std::uint32_t* lengthAddress, std::uint8_t direction) {
  RequestBlock block;
  block.request = request;
  block.value = value;
  block.index = index;
  block.buffer = buffer;
  block.lengthAddress = lengthAddress;
  block.direction = direction;
  return block;
}

}  // namespace

CCameraLink::CCameraLink(CameraDriver& driver) : m_driver(driver), m_pipeNames{}, m_devicePath{} {
  for (std::size_t i = 0; i < 4; ++i) std::wcscpy(m_pipeNames[i], kPipeNames[i]);
}

// Probes each listed interface by opening and closing it. The result speaks for the last one
// listed, and when it is true m_devicePath holds that interface's path.
bool CCameraLink::FindDevice(const DeviceClassId& interfaceClass) {
  bool lastOpened = false;
  for (const auto& path : m_driver.PresentInterfaces(interfaceClass)) {
    // Reset for each entry, so that an earlier success does not carry over to an entry that is
    // skipped.
    lastOpened = false;
    // An unreadable detail record, or a path the field cannot hold, counts as not openable.
    if (!path || path->size() > kMaxInterfacePath) continue;
    std::wcscpy(m_devicePath, path->c_str());
    PipeHandle probe(m_driver, m_driver.Open(m_devicePath));
    lastOpened = probe.Valid();
  }
  return lastOpened;
}

PipeHandle CCameraLink::OpenPipe(int pipeName) {
  if (!FindDevice(kCameraInterfaceClass)) return PipeHandle(m_driver, kInvalidDriverHandle);
  // FindDevice has rewritten the path from its start, so names from earlier openings do not pile
  // up. The longest path accepted is 248 characters; with the backslash, 6 for the name and the
  // terminator that fills the 256 exactly.
  std::wcscat(m_devicePath, L"\\");
  std::wcscat(m_devicePath, m_pipeNames[pipeName]);
  return PipeHandle(m_driver, m_driver.Open(m_devicePath));
}

int CCameraLink::Issue(std::uint32_t controlCode, RequestBlock& block) {
  PipeHandle pipe = OpenPipe(kRequestPipe);
  if (!pipe.Valid()) return kLinkNotOpened;
  return m_driver.Control(pipe.Get(), controlCode, &block, sizeof(block)) ? kLinkOk : kLinkRequestFailed;
}

int CCameraLink::SendCommand(std::uint8_t request, std::uint16_t index, std::uint16_t value) {
  // The command carries no data, so the length is 0, but the block still gets valid addresses.
  std::uint32_t length = 0;
  std::uint32_t scratch = 0;
  RequestBlock block = MakeBlock(request, index, value, &scratch, &length, kHostToCamera);
  return Issue(request == 9 ? kIoctlVendorCommand9 : kIoctlVendorRequest, block);
}

int CCameraLink::VendorOut(std::uint8_t request, std::uint16_t index, std::uint16_t value, std::uint16_t length,
                           void* buffer) {
  // Widened into a local because the block takes the address of a 32-bit length.
  std::uint32_t dataLength = length;
  RequestBlock block = MakeBlock(request, index, value, buffer, &dataLength, kHostToCamera);
  return Issue(kIoctlVendorRequest, block);
}

int CCameraLink::VendorIn(std::uint8_t request, std::uint16_t index, std::uint16_t value, std::uint16_t length,
                          void* buffer) {
  std::uint32_t dataLength = length;
  RequestBlock block = MakeBlock(request, index, value, buffer, &dataLength, kCameraToHost);
  return Issue(kIoctlVendorRequest, block);
}

int CheckRequest(std::uint8_t request, std::uint16_t index) {
  if (request == g_requestTable.filteredRequest) {
    const auto& allowed = g_requestTable.allowedIndices;
    // A listed index is held back and reported as done; any other index is refused with the
    // request code itself. Neither reaches the camera.
    return std::find(std::begin(allowed), std::end(allowed), index) != std::end(allowed) ? kLinkOk : request;
  }
  // A request the camera lacks counts as done, and the caller's buffer stays untouched.
  if (request == kAbsentRequest) return kLinkOk;
  return kFilterSend;
}

int RequestIn(CameraDriver& driver, std::uint8_t request, std::uint16_t index, std::uint16_t value,
              std::uint16_t length, void* buffer) {
  return FilteredRequest(driver, true, request, index, value, length, buffer);
}

int RequestOut(CameraDriver& driver, std::uint8_t request, std::uint16_t index, std::uint16_t value,
               std::uint16_t length, void* buffer) {
  return FilteredRequest(driver, false, request, index, value, length, buffer);
}
