#pragma once

#include "converter/ports/cd_sector_reader.h"

// Raw audio sectors through the CD-ROM driver, on the front end's drive handle (never closed here).
class RawCdReader : public CdSectorReader {
 public:
  explicit RawCdReader(void* drive) : m_drive(drive) {}
  bool Read(std::uint32_t first, std::uint32_t count, std::uint8_t* out) override;
  // The CD drive letter whose device is the one the handle is open on.
  std::optional<wchar_t> DriveLetter() override;
  bool HoldsADisc() override;

 private:
  void* m_drive;
};
