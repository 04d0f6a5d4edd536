// The disc's raw sectors, as a drive reads them.
#pragma once

#include <cstdint>
#include <optional>

class CdSectorReader {
 public:
  virtual ~CdSectorReader() = default;
  // count raw sectors (2352 bytes each) from first into out.
  virtual bool Read(std::uint32_t first, std::uint32_t count, std::uint8_t* out) = 0;
  // The letter of the drive the reader is open on; nothing when that cannot be told.
  virtual std::optional<wchar_t> DriveLetter() = 0;
  // Whether the drive holds a disc now: without one, no read can succeed and none is the disc's fault.
  virtual bool HoldsADisc() = 0;
};
