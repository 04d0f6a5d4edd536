// The record handed to the camera driver for one vendor request.
#pragma once

#include <cstddef>
#include <cstdint>

// Layout: request, reserved, value, index, reserved, buffer, length address, direction, reserved.
// In a 32-bit process that is 20 bytes with 4-byte addresses at 8 and 12. In a 64-bit process the
// two addresses are pointer-sized at 8 and 16, direction sits at 24 and the reserved tail runs to
// 32 bytes; the driver for 64-bit callers reads this layout. No byte is left as hidden padding.
struct RequestBlock {
  std::uint8_t request = 0;
  std::uint8_t reserved1 = 0;
  std::uint16_t value = 0;
  std::uint16_t index = 0;
  std::uint16_t reserved2 = 0;
  void* buffer = nullptr;
  std::uint32_t* lengthAddress = nullptr;
  std::uint8_t direction = 0;
  std::uint8_t reserved3[sizeof(void*) - 1] = {};
};

inline constexpr std::uint8_t kHostToCamera = 0;
inline constexpr std::uint8_t kCameraToHost = 1;

static_assert(offsetof(RequestBlock, value) == 2 && offsetof(RequestBlock, index) == 4);
static_assert(offsetof(RequestBlock, buffer) == 8);
static_assert(offsetof(RequestBlock, lengthAddress) == 8 + sizeof(void*));
static_assert(offsetof(RequestBlock, direction) == 8 + 2 * sizeof(void*));
// The block's size in this process, as the driver checks it.
inline constexpr std::size_t kRequestBlockSize = sizeof(void*) == 4 ? 20 : 32;
static_assert(sizeof(void*) != 4 || sizeof(RequestBlock) == 20, "the 32-bit driver reads 20 bytes");
static_assert(sizeof(void*) != 8 || sizeof(RequestBlock) == 32);
static_assert(sizeof(RequestBlock) == kRequestBlockSize);
