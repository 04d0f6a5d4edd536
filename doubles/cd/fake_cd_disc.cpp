/*
 * Fills sectors from their numbers alone, after charging one failure to every failing sector the
 * read covers, so one read can use up several.
 */
#include "fake_cd_disc.h"

#include <cstring>

bool FakeCdDisc::Read(std::uint32_t first, std::uint32_t count, std::uint8_t* out) {
  reads.push_back({first, count});
  bool failed = false;
  for (auto sector = failingReads.lower_bound(first); sector != failingReads.end() && sector->first < first + count;
       ++sector) {
    if (sector->second == 0) continue;
    failed = true;
    // A negative count is not lowered, so that sector keeps failing.
    if (sector->second > 0) --sector->second;
  }
  if (failed) return false;
  for (std::uint32_t i = 0; i < count; ++i)
    std::memset(out + std::size_t{i} * kRawSectorBytes, Pattern(first + i), kRawSectorBytes);
  return true;
}
