// The bytes of a request block as the camera's driver receives them, against the written-down
// layouts: 20 bytes in a 32-bit process, 32 bytes in a 64-bit one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "tolvane/link/camera_link.h"
#include "tolvane/link/link_status.h"

namespace {

struct Layout {
  std::size_t size;
  std::size_t buffer;
  std::size_t lengthAddress;
  std::size_t addressSize;
  std::size_t direction;
};

// Offsets 0 request, 1 reserved, 2-3 value, 4-5 index, 6-7 reserved, then the two addresses,
// the direction and a reserved tail; every number little-endian.
constexpr Layout k32BitLayout = {20, 8, 12, 4, 16};
constexpr Layout k64BitLayout = {32, 8, 16, 8, 24};
constexpr Layout kLayout = sizeof(void*) == 4 ? k32BitLayout : k64BitLayout;

// A driver with one camera that keeps each block's bytes and the length the block points at.
class RecordingDriver : public CameraDriver {
 public:
  std::vector<std::optional<std::wstring>> PresentInterfaces(const DeviceClassId&) override { return {L"cam"}; }
  DriverHandle Open(const std::wstring&) override { return 1; }
  bool Control(DriverHandle, std::uint32_t controlCode, void* block, std::uint32_t blockSize) override {
    codes.push_back(controlCode);
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    blocks.emplace_back(bytes, bytes + blockSize);
    std::uint32_t* lengthAddress = nullptr;
    if (blockSize == kLayout.size) std::memcpy(&lengthAddress, bytes + kLayout.lengthAddress, sizeof(lengthAddress));
    lengths.push_back(lengthAddress ? *lengthAddress : 0xDEADBEEF);
    return true;
  }
  bool Write(DriverHandle, const std::uint8_t*, std::uint32_t, std::uint32_t&) override { return false; }
  void Close(DriverHandle) override {}

  std::vector<std::uint32_t> codes;
  std::vector<std::vector<std::uint8_t>> blocks;
  std::vector<std::uint32_t> lengths;
};

std::vector<std::uint8_t> Expected(std::uint8_t request, std::uint16_t value, std::uint16_t index, const void* buffer,
                                   std::uint8_t direction, const std::vector<std::uint8_t>& received) {
  std::vector<std::uint8_t> bytes(kLayout.size, 0);
  bytes[0] = request;
  bytes[2] = static_cast<std::uint8_t>(value);
  bytes[3] = static_cast<std::uint8_t>(value >> 8);
  bytes[4] = static_cast<std::uint8_t>(index);
  bytes[5] = static_cast<std::uint8_t>(index >> 8);
  const auto address = reinterpret_cast<std::uintptr_t>(buffer);
  for (std::size_t i = 0; i < kLayout.addressSize; ++i)
    bytes[kLayout.buffer + i] = static_cast<std::uint8_t>(address >> (8 * i));
  // The length lives in the link's own memory; its address is checked through what it holds.
  if (received.size() == kLayout.size)
    std::copy_n(received.begin() + kLayout.lengthAddress, kLayout.addressSize, bytes.begin() + kLayout.lengthAddress);
  bytes[kLayout.direction] = direction;
  return bytes;
}

TEST(RequestBlockBytes, EachOperationFillsTheDocumentedLayout) {
  RecordingDriver driver;
  CCameraLink link(driver);
  std::uint8_t in[8] = {};
  std::uint8_t out[16] = {};
  ASSERT_EQ(link.VendorIn(0x20, 0x0102, 0xA1B2, 8, in), kLinkOk);
  ASSERT_EQ(link.VendorOut(0xFD, 0x04F1, 0x0304, 16, out), kLinkOk);
  ASSERT_EQ(link.SendCommand(9, 0xC3D4, 0xFFEE), kLinkOk);
  ASSERT_EQ(driver.blocks.size(), 3u);

  EXPECT_EQ(driver.blocks[0], Expected(0x20, 0xA1B2, 0x0102, in, 1, driver.blocks[0]));
  EXPECT_EQ(driver.lengths[0], 8u);
  EXPECT_EQ(driver.codes[0], 0x22000Cu);

  EXPECT_EQ(driver.blocks[1], Expected(0xFD, 0x0304, 0x04F1, out, 0, driver.blocks[1]));
  EXPECT_EQ(driver.lengths[1], 16u);
  EXPECT_EQ(driver.codes[1], 0x22000Cu);

  // No data stage: the length is 0, the buffer a scratch word of the link's.
  ASSERT_EQ(driver.blocks[2].size(), kLayout.size);
  std::vector<std::uint8_t> command = driver.blocks[2];
  EXPECT_NE(std::vector<std::uint8_t>(command.begin() + kLayout.buffer,
                                      command.begin() + kLayout.buffer + kLayout.addressSize),
            std::vector<std::uint8_t>(kLayout.addressSize, 0));
  std::fill_n(command.begin() + kLayout.buffer, kLayout.addressSize, 0);
  EXPECT_EQ(command, Expected(9, 0xFFEE, 0xC3D4, nullptr, 0, driver.blocks[2]));
  EXPECT_EQ(driver.lengths[2], 0u);
  EXPECT_EQ(driver.codes[2], 0x220010u);
}

}  // namespace
