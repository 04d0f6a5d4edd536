#include "cd_discovery.h"

#include <algorithm>
#include <cwchar>

CdHandle g_hCdDevice = kNoCdHandle;
CdromToc g_cdToc = {};

std::wstring TrackText(wchar_t driveLetter, int trackNumber) {
  wchar_t text[16] = {};
  std::swprintf(text, 16, L"%c:\\Track%02d", driveLetter, trackNumber);
  return text;
}

std::vector<std::wstring> FindCdDrives(CdDevice& device) {
  std::vector<std::wstring> drives;
  for (wchar_t letter = L'C'; letter <= L'Y'; ++letter) {
    const std::wstring drive{letter, L':'};
    if (device.IsCdDrive(drive + L"\\")) drives.push_back(drive);
  }
  return drives;
}

bool OpenCdDrive(CdDevice& device, const std::wstring& driveText) {
  // No job runs while the track dialog is open, so nothing still uses the handle being replaced.
  if (g_hCdDevice != kNoCdHandle && g_hCdDevice != kInvalidCdHandle) device.Close(g_hCdDevice);
  // A bare "\\.\" would name the device namespace itself, not a drive.
  g_hCdDevice = driveText.empty() ? kInvalidCdHandle : device.Open(L"\\\\.\\" + driveText);
  return g_hCdDevice != kInvalidCdHandle;
}

std::vector<std::wstring> ReadCdTracks(CdDevice& device, wchar_t driveLetter) {
  std::vector<std::wstring> tracks;
  CdromToc toc = {};
  if (!device.ReadToc(g_hCdDevice, toc)) return tracks;
  g_cdToc = toc;
  // Track texts have two digits, so a corrupt LastTrack above 99 lists no more than 99.
  const int last = std::min<int>(g_cdToc.lastTrack, kMaxTrackNumber);
  for (int track = 1; track <= last; ++track) tracks.push_back(TrackText(driveLetter, track));
  return tracks;
}
