#include "converter/engine/engine_memory.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t kGiB = 1ull << 30, kMiB = 1ull << 20;

TEST(EngineMemory, EachEngineGetsItsShareOfTheMachineRaisedToItsWorkWithinThreeQuarters) {
  const struct {
    MachineMemory machine;
    std::uint64_t work, limit;
  } cases[] = {
      {{16 * kGiB, 4}, kEngineBaseBytes, 3 * kGiB},        // a quarter of three quarters
      {{16 * kGiB, 16}, kEngineBaseBytes, 768 * kMiB},     // one engine per core
      {{16 * kGiB, 16}, PictureWorkBytes(200'000'000), PictureWorkBytes(200'000'000)},  // a 200-megapixel photo
      {{2 * kGiB, 2}, PictureWorkBytes(250'000'000), 1536 * kMiB},  // never past three quarters
      {{512 * kMiB, 8}, 0, kEngineBaseBytes},               // nor below the engine's own needs
      {{0, 8}, PictureWorkBytes(1000), 0},                  // a machine that does not say: no limit
  };
  for (const auto& c : cases)
    EXPECT_EQ(EngineMemoryLimit(c.machine, c.work), c.limit) << c.machine.physicalBytes << " " << c.work;
}

}  // namespace
