/*
 * Works out the memory limit for one engine process from the machine's size and the job's needs.
 */
#include "converter/engine/engine_memory.h"

#include <algorithm>

namespace {

// Measured with grids of tiles: about 7 bytes a pixel.
constexpr std::uint64_t kBytesPerPixel = 7;

}  // namespace

std::uint64_t PictureWorkBytes(std::uint64_t pixels) { return kEngineBaseBytes + pixels * kBytesPerPixel; }

std::uint64_t EngineMemoryLimit(const MachineMemory& machine, std::uint64_t workBytes) {
  if (machine.physicalBytes == 0) return 0;
  // Divides first so that the product cannot overflow.
  const std::uint64_t usable = machine.physicalBytes / 4 * 3;
  // 8 GiB and 8 processors give 768 MiB; a count of 0 is taken as 1.
  const std::uint64_t share = usable / std::max(1u, machine.processors);
  const std::uint64_t wanted = std::max({share, workBytes, kEngineBaseBytes});
  return std::min(wanted, std::max(usable, kEngineBaseBytes));
}
