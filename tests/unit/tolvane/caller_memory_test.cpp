// The simulated camera behind a driver: the request block in the caller's layout (20 bytes from a
// 32-bit program, 32 from a 64-bit one), the length and the data stage in the caller's memory.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "doubles/camera/simulated_camera.h"

namespace {

// Another process's memory: a few regions at the addresses the caller's block names.
class OtherProcess : public CallerMemory {
 public:
  explicit OtherProcess(std::size_t addressSize) : m_addressSize(addressSize) {}
  std::size_t AddressSize() const override { return m_addressSize; }
  bool Read(std::uint64_t address, void* into, std::size_t size) override {
    auto region = Find(address, size);
    if (!region) return false;
    std::memcpy(into, region, size);
    return true;
  }
  bool Write(std::uint64_t address, const void* from, std::size_t size) override {
    auto region = Find(address, size);
    if (!region) return false;
    std::memcpy(region, from, size);
    return true;
  }
  void Map(std::uint64_t address, std::vector<std::uint8_t> bytes) { m_regions[address] = std::move(bytes); }
  std::vector<std::uint8_t>& At(std::uint64_t address) { return m_regions.at(address); }

 private:
  std::uint8_t* Find(std::uint64_t address, std::size_t size) {
    for (auto& [start, bytes] : m_regions)
      if (address >= start && address + size <= start + bytes.size()) return bytes.data() + (address - start);
    return nullptr;
  }
  std::size_t m_addressSize;
  std::map<std::uint64_t, std::vector<std::uint8_t>> m_regions;
};

constexpr std::uint64_t kBuffer32 = 0x0040F060, kLength32 = 0x0019FF10;
constexpr std::uint64_t kBuffer64 = 0x1'40010040, kLength64 = 0x7FF'00A0B0C0;

// request, value, index, buffer, length address and direction at the offsets of a caller's layout.
std::vector<std::uint8_t> Block(std::size_t addressSize, std::uint8_t request, std::uint16_t value, std::uint16_t index,
                                std::uint64_t buffer, std::uint64_t lengthAddress, std::uint8_t direction) {
  std::vector<std::uint8_t> b(8 + 3 * addressSize, 0);
  b[0] = request;
  b[2] = static_cast<std::uint8_t>(value), b[3] = static_cast<std::uint8_t>(value >> 8);
  b[4] = static_cast<std::uint8_t>(index), b[5] = static_cast<std::uint8_t>(index >> 8);
  for (std::size_t i = 0; i < addressSize; ++i) {
    b[8 + i] = static_cast<std::uint8_t>(buffer >> (8 * i));
    b[8 + addressSize + i] = static_cast<std::uint8_t>(lengthAddress >> (8 * i));
  }
  b[8 + 2 * addressSize] = direction;
  return b;
}

std::vector<std::uint8_t> Le32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

struct Caller {
  const char* name;
  std::size_t addressSize;
  std::uint64_t buffer, lengthAddress;
};

class ACallersMemory : public ::testing::TestWithParam<Caller> {
 protected:
  ACallersMemory() : memory(GetParam().addressSize), camera(Scenario(), transcript, [] {}, memory) {}
  static CameraScenario Scenario() {
    CameraScenario s;
    s.factoryVersion = {7, 6, 5, 4, 3, 2, 1, 0};
    return s;
  }
  DriverHandle RequestPipe() { return camera.Open(SimulatedCamera::InterfacePath(0) + L"\\PIPE00"); }
  bool Send(std::vector<std::uint8_t> block) {
    return camera.Control(RequestPipe(), 0x22000C, block.data(), static_cast<std::uint32_t>(block.size()));
  }

  OtherProcess memory;
  MemoryTranscript transcript;
  SimulatedCamera camera;
};

TEST_P(ACallersMemory, HoldsTheLengthAndBothDataStages) {
  const Caller& c = GetParam();
  memory.Map(c.lengthAddress, Le32(8));
  memory.Map(c.buffer, std::vector<std::uint8_t>(8, 0xEE));
  ASSERT_TRUE(Send(Block(c.addressSize, 0x20, 0, 1, c.buffer, c.lengthAddress, kCameraToHost)));
  EXPECT_EQ(memory.At(c.buffer), (std::vector<std::uint8_t>{7, 6, 5, 4, 3, 2, 1, 0}));

  memory.Map(c.lengthAddress, Le32(3));
  memory.Map(c.buffer, {0xA1, 0xB2, 0xC3, 0xD4});
  ASSERT_TRUE(Send(Block(c.addressSize, 0xFD, 0x0304, 0x04F1, c.buffer, c.lengthAddress, kHostToCamera)));
  const std::string size = std::to_string(8 + 3 * c.addressSize);
  EXPECT_EQ(transcript.lines,
            (std::vector<std::string>{
                "request code=0x20 index=0x0001 value=0x0000 length=8 dir=in ioctl=0x0022000C block=" + size + " ok",
                "request code=0xFD index=0x04F1 value=0x0304 length=3 dir=out ioctl=0x0022000C block=" + size +
                    " ok data=a1b2c3"}));
}

TEST_P(ACallersMemory, FailsARequestWhoseAddressesItCannotReach) {
  const Caller& c = GetParam();
  memory.Map(c.lengthAddress, Le32(16));
  memory.Map(c.buffer, std::vector<std::uint8_t>(8, 0));  // half the data stage
  EXPECT_FALSE(Send(Block(c.addressSize, 0xFD, 0, 0x04F1, c.buffer, c.lengthAddress, kHostToCamera)));
  EXPECT_FALSE(Send(Block(c.addressSize, 0x21, 0, 0, c.buffer, c.lengthAddress + 0x1000, kCameraToHost)));
  EXPECT_EQ(camera.LastError(), 31u);
  ASSERT_EQ(camera.Requests().size(), 2u);
  EXPECT_FALSE(camera.Requests()[0].ok);
  EXPECT_FALSE(camera.Requests()[1].ok);
}

TEST_P(ACallersMemory, RefusesTheOtherLayoutsBlock) {
  const Caller& c = GetParam();
  memory.Map(c.lengthAddress, Le32(1));
  memory.Map(c.buffer, {0x55});
  const std::size_t other = c.addressSize == 4 ? 8 : 4;
  EXPECT_FALSE(Send(Block(other, 0x21, 0, 0, c.buffer, c.lengthAddress, kCameraToHost)));
  EXPECT_EQ(memory.At(c.buffer)[0], 0x55);
}

INSTANTIATE_TEST_SUITE_P(Callers, ACallersMemory,
                         ::testing::Values(Caller{"ThirtyTwoBit", 4, kBuffer32, kLength32},
                                           Caller{"SixtyFourBit", 8, kBuffer64, kLength64}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
