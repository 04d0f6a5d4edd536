#include "cd_discovery.h"

#include <algorithm>

#include "track_texts.h"

std::vector<std::wstring> FindCdDrives(CdDevice& device) {
  std::vector<std::wstring> drives;
  for (wchar_t letter = L'C'; letter <= L'Y'; ++letter) {
    const std::wstring drive{letter, L':'};
    if (device.IsCdDrive(drive + L"\\")) drives.push_back(drive);
  }
  return drives;
}

bool CdSession::OpenCdDrive(CdDevice& device, const std::wstring& driveText) {
  // No job runs while the track dialog is open, so nothing still uses the handle being replaced.
  if (m_hCdDevice != kNoCdHandle && m_hCdDevice != kInvalidCdHandle) device.Close(m_hCdDevice);
  // A bare "\\.\" would name the device namespace itself, not a drive.
  m_hCdDevice = driveText.empty() ? kInvalidCdHandle : device.Open(L"\\\\.\\" + driveText);
  return m_hCdDevice != kInvalidCdHandle;
}

std::vector<std::wstring> CdSession::ReadCdTracks(CdDevice& device, wchar_t driveLetter) {
  std::vector<std::wstring> tracks;
  CdromToc toc = {};
  if (!device.ReadToc(m_hCdDevice, toc)) return tracks;
  m_cdToc = toc;
  // Track texts have two digits, so a corrupt LastTrack above 99 lists no more than 99.
  const int last = std::min<int>(m_cdToc.lastTrack, kMaxTrackNumber);
  for (int track = 1; track <= last; ++track) tracks.push_back(TrackText(driveLetter, track));
  return tracks;
}
