/*
 * Stores a 32-bit value lowest byte first, whatever the host's order.
 */
#pragma once

#include <cstdint>

inline void PutLittleEndian32(std::uint8_t* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
