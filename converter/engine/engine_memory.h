// How much memory one engine may take: enough for its work, and no more than its share of the
// machine, so that a decoder asked for gigabytes by a crafted file fails instead of the session.
#pragma once

#include <cstdint>

struct MachineMemory {
  std::uint64_t physicalBytes = 0;  // 0: not known, and no limit is set
  unsigned processors = 1;
};

// Never less than this: the engine itself with a sound's or a video's buffers.
inline constexpr std::uint64_t kEngineBaseBytes = 512ull << 20;

// What putting a picture of this many pixels together and scaling it takes.
std::uint64_t PictureWorkBytes(std::uint64_t pixels);
// Three quarters of the machine's memory shared by one engine per processor (a batch may convert
// on every core), raised to what the work needs, within those three quarters; 0 for no limit.
std::uint64_t EngineMemoryLimit(const MachineMemory& machine, std::uint64_t workBytes);
