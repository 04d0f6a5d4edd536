// Finding the CD drives, opening the first and listing the tracks of its disc.
#pragma once

#include <string>
#include <vector>

#include "orvina/ports/cd_device.h"

// "%c:" for every CD drive among C to Y, in letter order.
std::vector<std::wstring> FindCdDrives(CdDevice& device);

// The drive the track dialog opened last in this run and the disc it read there, which a CD job
// hands to the library. Only the window's thread touches it, and only while no job runs: a job
// takes copies at its press.
class CdSession {
 public:
  // Opens "\\.\" + driveText into m_hCdDevice; an empty drive text is a failed open.
  bool OpenCdDrive(CdDevice& device, const std::wstring& driveText);
  // Reads the disc of m_hCdDevice into m_cdToc; empty when the read fails.
  std::vector<std::wstring> ReadCdTracks(CdDevice& device, wchar_t driveLetter);

  CdHandle m_hCdDevice = kNoCdHandle;
  CdromToc m_cdToc = {};
};
