/*
 * Checks how the link finds a camera, opens its pipes, and encodes and filters the requests it
 * sends. Discovery runs on the simulated camera and on a small hand-made driver that can list
 * interfaces the simulation would not. The request tests compare whole transcript lines, so code,
 * index, value, length, direction and control code are checked at once. Two tests look at the
 * request block itself, because the simulated camera accepts it only with the right size and with
 * its reserved bytes at zero.
 */
#include "tolvane/link/camera_link.h"

#include <gtest/gtest.h>

#include <cstring>

#include "sim_rig.h"
#include "tolvane/link/link_status.h"

namespace {

// openable is indexed by interface number, and an interface beyond the end of the list can be
// opened.
struct DiscoveryCase {
  const char* name;
  int present;
  std::vector<bool> openable;
  bool found;
};

class Discovery : public ::testing::TestWithParam<DiscoveryCase> {};

TEST_P(Discovery, TheLastEnumeratedInterfaceDecides) {
  const DiscoveryCase& c = GetParam();
  CameraScenario scenario;
  scenario.present = c.present;
  scenario.openable = c.openable;
  SimRig rig(scenario);
  CCameraLink link(rig.camera);
  PipeHandle pipe = link.OpenPipe(kRequestPipe);
  EXPECT_EQ(pipe.Valid(), c.found);
  if (c.found) {
    // Interfaces count from 0, so with two present the path must be that of interface 1, with the
    // request pipe's name added.
    EXPECT_EQ(std::wstring(link.DevicePath()), SimulatedCamera::InterfacePath(c.present - 1) + L"\\PIPE00");
  }
  // Only the pipe itself stays open: every probe was closed.
  EXPECT_EQ(rig.camera.OpenHandles(), c.found ? 1u : 0u);
}

// The two-camera rows show that the last interface decides, not the first that opens: one openable
// camera is present in both, but it is found only when it comes last.
INSTANTIATE_TEST_SUITE_P(Cases, Discovery,
                         ::testing::Values(DiscoveryCase{"NoCamera", 0, {}, false},
                                           DiscoveryCase{"OneCamera", 1, {}, true},
                                           DiscoveryCase{"NotOpenable", 1, {false}, false},
                                           DiscoveryCase{"SecondOfTwoNotOpenable", 2, {true, false}, false},
                                           DiscoveryCase{"FirstOfTwoNotOpenable", 2, {false, true}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Interfaces the simulated camera would not list: unreadable details and overlong paths.
// Every open succeeds, so what decides is what the link agrees to open.
class ListedInterfaces : public CameraDriver {
 public:
  explicit ListedInterfaces(std::vector<std::optional<std::wstring>> listed) : m_listed(std::move(listed)) {}
  std::vector<std::optional<std::wstring>> PresentInterfaces(const DeviceClassId&) override { return m_listed; }
  // Handles count up from 1 and opening cannot fail. The recorded paths thus show exactly what the
  // link chose to open.
  DriverHandle Open(const std::wstring& path) override {
    opened.push_back(path);
    return static_cast<DriverHandle>(opened.size());
  }
  // Control calls and writes fail on purpose, since these tests look only at discovery and
  // opening.
  bool Control(DriverHandle, std::uint32_t, void*, std::uint32_t) override { return false; }
  bool Write(DriverHandle, const std::uint8_t*, std::uint32_t, std::uint32_t&) override { return false; }
  void Close(DriverHandle) override {}
  std::vector<std::wstring> opened;

 private:
  std::vector<std::optional<std::wstring>> m_listed;
};

TEST(DiscoveryOfOddInterfaces, AnUnreadableLastDetailMeansNotFound) {
  ListedInterfaces driver({L"first", std::nullopt});
  CCameraLink link(driver);
  EXPECT_FALSE(link.FindDevice(kCameraInterfaceClass));
  // The path of the last interface whose detail was read stays in the field.
  EXPECT_EQ(std::wstring(link.DevicePath()), L"first");
}

TEST(DiscoveryOfOddInterfaces, APathWithoutRoomForThePipeNameIsNeverCopiedOrOpened) {
  const std::wstring fits = L"first";
  // The path buffer must hold the interface path, the 7 characters of "\PIPE01" and a terminator:
  // 248 + 7 + 1 = 256. One more character would need 257.
  const std::wstring longest(248, L'x');
  const std::wstring tooLong = longest + L"x";
  ListedInterfaces driver({fits, tooLong});
  CCameraLink link(driver);
  // The first interface was opened without trouble, yet the search fails because the last one was
  // passed over.
  EXPECT_FALSE(link.FindDevice(kCameraInterfaceClass));
  EXPECT_EQ(std::wstring(link.DevicePath()), fits);
  EXPECT_EQ(driver.opened, std::vector<std::wstring>{fits});

  // 248 characters still leave room for "\PIPE01" and the terminator.
  ListedInterfaces roomy({longest});
  CCameraLink roomyLink(roomy);
  EXPECT_TRUE(roomyLink.OpenPipe(kDataPipe).Valid());
  EXPECT_EQ(roomy.opened.back(), longest + L"\\PIPE01");
}

TEST(RequestEncoding, EachOperationSendsItsFieldsDirectionAndControlCode) {
  SimRig rig;
  CCameraLink link(rig.camera);
  std::uint8_t out[3] = {0xA1, 0x0B, 0xFF};
  std::uint8_t in[1] = {};
  // Request 9 sent by SendCommand goes out with control code 0x00220010, while the same request
  // number sent by VendorOut below uses 0x0022000C. The request number alone therefore does not
  // pick the control code.
  EXPECT_EQ(link.SendCommand(9, 0x1234, 0xBEEF), kLinkOk);
  EXPECT_EQ(link.SendCommand(0x10, 0, 77), kLinkOk);
  EXPECT_EQ(link.VendorOut(9, 0x04F1, 5, 3, out), kLinkOk);
  EXPECT_EQ(link.VendorIn(0x21, 0, 0, 1, in), kLinkOk);

  const auto& r = rig.camera.Requests();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(RequestLine(r[0]),
            "request code=0x09 index=0x1234 value=0xBEEF length=0 dir=out ioctl=0x00220010" + kBlock + " ok");
  EXPECT_EQ(RequestLine(r[1]),
            "request code=0x10 index=0x0000 value=0x004D length=0 dir=out ioctl=0x0022000C" + kBlock + " ok");
  EXPECT_EQ(RequestLine(r[2]), "request code=0x09 index=0x04F1 value=0x0005 length=3 dir=out ioctl=0x0022000C" +
                                   kBlock + " ok data=a10bff");
  EXPECT_EQ(RequestLine(r[3]),
            "request code=0x21 index=0x0000 value=0x0000 length=1 dir=in ioctl=0x0022000C" + kBlock + " ok");
  // Each operation opens the pipe and closes it again, so four operations in a row leave no handle
  // behind.
  EXPECT_EQ(rig.camera.OpenHandles(), 0u);
}

// This tests the simulated camera rather than the link, so that a wrongly built block in other
// tests is refused instead of being accepted silently.
TEST(RequestEncoding, TheCameraRefusesABlockOfAnotherSizeOrWithAReservedByteSet) {
  SimRig rig;
  const DriverHandle pipe = rig.camera.Open(SimulatedCamera::InterfacePath(0) + L"\\PIPE00");
  std::uint32_t length = 0;
  RequestBlock block;
  block.request = 0x10;
  // The block points to a length of 0, so it can be accepted without a data buffer.
  block.lengthAddress = &length;
  // The buffer is larger than a block and zeroed, so the oversized call below still passes
  // readable memory.
  std::uint8_t bytes[64] = {};
  std::memcpy(bytes, &block, sizeof(block));

  EXPECT_TRUE(rig.camera.Control(pipe, kIoctlVendorRequest, bytes, kRequestBlockSize));
  EXPECT_FALSE(rig.camera.Control(pipe, kIoctlVendorRequest, bytes, kRequestBlockSize + 4));
  EXPECT_FALSE(rig.camera.Control(pipe, kIoctlVendorRequest, bytes, 24));
  for (std::size_t reserved : {std::size_t{1}, std::size_t{7}, kRequestBlockSize - 1}) {
    bytes[reserved] = 1;
    EXPECT_FALSE(rig.camera.Control(pipe, kIoctlVendorRequest, bytes, kRequestBlockSize)) << "byte " << reserved;
    // Clearing the byte again leaves one reserved byte set at a time, so each refusal has a single
    // cause.
    bytes[reserved] = 0;
  }
  rig.camera.Close(pipe);
  // One accepted call, two with a wrong size and three with a reserved byte set make six lines, as
  // refused calls are logged too.
  ASSERT_EQ(rig.transcript.lines.size(), 6u);
  EXPECT_EQ(rig.transcript.lines[0],
            "request code=0x10 index=0x0000 value=0x0000 length=0 dir=out ioctl=0x0022000C" + kBlock + " ok");
  // The block named request 0x10, but the line shows 0x00: with a wrong size its fields are not
  // read.
  EXPECT_EQ(rig.transcript.lines[2],
            "request code=0x00 index=0x0000 value=0x0000 length=0 dir=out ioctl=0x0022000C block=24 fail");
}

TEST(RequestBlockLayout, MatchesThePointerSizeOfTheProcess) {
  RequestBlock block;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&block);
  // A fresh block must be zero in every byte, padding included, because the camera refuses a block
  // with a reserved byte set.
  for (std::size_t i = 0; i < sizeof(block); ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
  // That is 32 bytes in a 64-bit process and 20 in a 32-bit one, so the 24 used in the test above
  // is wrong in both.
  EXPECT_EQ(sizeof(RequestBlock), 8 + 3 * sizeof(void*));
}

TEST(VendorRequests, WithoutACameraGive21AndLeaveTheBufferAlone) {
  SimRig rig(NoCamera());
  CCameraLink link(rig.camera);
  std::uint8_t buffer[8] = {7, 7, 7, 7, 7, 7, 7, 7};
  EXPECT_EQ(link.VendorIn(0x20, 0, 0, 8, buffer), kLinkNotOpened);
  EXPECT_EQ(link.VendorOut(0xFD, 0, 0, 8, buffer), kLinkNotOpened);
  EXPECT_EQ(link.SendCommand(0x10, 0, 1), kLinkNotOpened);
  // RequestIn turns the link's "not opened" status into kLinkRequestFailed, so its callers cannot
  // tell a missing camera from a failed request.
  EXPECT_EQ(RequestIn(rig.camera, 0x20, 0, 0, 8, buffer), kLinkRequestFailed);
  for (std::uint8_t b : buffer) EXPECT_EQ(b, 7);
  EXPECT_TRUE(rig.camera.Requests().empty());
}

TEST(VendorRequests, AFailingControlCallGives22AndClosesThePipe) {
  CameraScenario scenario;
  scenario.failRequest = 1;
  SimRig rig(scenario);
  std::uint8_t buffer[8] = {};
  // The link is a temporary, and the handle count is read after it is gone.
  EXPECT_EQ(CCameraLink(rig.camera).VendorIn(0x20, 0, 0, 8, buffer), kLinkRequestFailed);
  EXPECT_EQ(rig.camera.OpenHandles(), 0u);
}

// verdict and result can differ: a request that may go gives kFilterSend from CheckRequest, but
// RequestOut then gives the link's own status. For request 0x44 with index 3 both give 68, which
// is 0x44, the request number itself.
struct FilterCase {
  const char* name;
  std::uint8_t request;
  std::uint16_t index;
  int verdict;  // CheckRequest
  int result;   // RequestOut
  bool sent;
};

class Filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filter, HoldsBackTheFilteredAndAbsentRequests) {
  const FilterCase& c = GetParam();
  SimRig rig;
  std::uint8_t buffer[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(CheckRequest(c.request, c.index), c.verdict);
  EXPECT_EQ(RequestOut(rig.camera, c.request, c.index, 0, 8, buffer), c.result);
  EXPECT_EQ(RequestIn(rig.camera, c.request, c.index, 0, 8, buffer), c.sent ? kLinkRequestFailed : c.result);
  // The same request is tried once out and once in, so a request that passes the filter is logged
  // twice.
  EXPECT_EQ(rig.camera.Requests().size(), c.sent ? 2u : 0u);
  if (!c.sent) {
    // An "in" request that was held back must leave the caller's buffer as it was.
    EXPECT_EQ(buffer[0], 9);
  }
}

// Request 0x30 is unknown to the simulated camera, so the sent "in" request fails there.
INSTANTIATE_TEST_SUITE_P(Cases, Filter,
                         ::testing::Values(FilterCase{"Absent", 0xFF, 0x0000, kLinkOk, kLinkOk, false},
                                           FilterCase{"FilteredIndex0", 0x44, 0, kLinkOk, kLinkOk, false},
                                           FilterCase{"FilteredIndex2", 0x44, 2, kLinkOk, kLinkOk, false},
                                           FilterCase{"FilteredIndex3", 0x44, 3, 0x44, 68, false},
                                           FilterCase{"Other", 0x30, 3, kFilterSend, kLinkOk, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
