// Finding the CD drives, opening the first and listing the tracks of its disc.
#pragma once

#include <string>
#include <vector>

#include "orvina/ports/cd_device.h"

// Program-wide: the drive handle and table of contents the CD conversion job hands on.
extern CdHandle g_hCdDevice;
extern CdromToc g_cdToc;

inline constexpr int kMaxTrackNumber = 99;

// "D:\Track03"
std::wstring TrackText(wchar_t driveLetter, int trackNumber);

// "%c:" for every CD drive among C to Y, in letter order.
std::vector<std::wstring> FindCdDrives(CdDevice& device);
// Opens "\\.\" + driveText into g_hCdDevice; an empty drive text is a failed open.
bool OpenCdDrive(CdDevice& device, const std::wstring& driveText);
// Reads the disc of g_hCdDevice into g_cdToc; empty when the read fails.
std::vector<std::wstring> ReadCdTracks(CdDevice& device, wchar_t driveLetter);
