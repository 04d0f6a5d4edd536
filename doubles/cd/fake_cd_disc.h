// A disc's raw sectors in memory, read as the converter reads a drive: each sector's bytes follow
// from its number, and chosen sectors fail a number of reads, or every read, before they read.
#pragma once

#include "converter/media/cd_track.h"
#include "converter/ports/cd_sector_reader.h"

#include <map>
#include <optional>
#include <vector>

class FakeCdDisc : public CdSectorReader {
 public:
  static constexpr int kNeverReads = -1;

  bool Read(std::uint32_t first, std::uint32_t count, std::uint8_t* out) override;
  std::optional<wchar_t> DriveLetter() override { return letter; }
  bool HoldsADisc() override { return discIn; }

  // The byte every sample of a sector holds.
  static std::uint8_t Pattern(std::uint32_t sector) { return static_cast<std::uint8_t>(sector * 7 + 1); }

  // Per sector: how many reads that cover it fail first, or kNeverReads.
  std::map<std::uint32_t, int> failingReads;
  std::optional<wchar_t> letter;
  bool discIn = true;
  std::vector<SectorRange> reads;  // every read asked for, in order
};
