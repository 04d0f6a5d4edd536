#include "fake_cd_device.h"

#include <algorithm>
#include <cstdint>

CdromToc MakeFakeToc(int firstTrack, int lastTrack) {
  CdromToc toc = {};
  toc.firstTrack = static_cast<uint8_t>(firstTrack);
  toc.lastTrack = static_cast<uint8_t>(lastTrack);
  const int tracks = std::clamp(lastTrack - firstTrack + 1, 0, kCdTocMaxTracks - 1);
  for (int i = 0; i <= tracks; ++i) {
    CdTrackData& entry = toc.trackData[i];
    entry.controlAndAdr = 0x10;  // audio, position data
    entry.trackNumber = static_cast<uint8_t>(i == tracks ? 0xAA : firstTrack + i);
    entry.address[1] = static_cast<uint8_t>(3 * i);  // three minutes a track
    entry.address[2] = 2;
  }
  const int length = 2 + 8 * (tracks + 1);
  toc.length[0] = static_cast<uint8_t>(length >> 8);
  toc.length[1] = static_cast<uint8_t>(length & 0xFF);
  return toc;
}

bool FakeCdDevice::IsCdDrive(const std::wstring& rootPath) {
  probed.push_back(rootPath);
  return rootPath.size() == 3 && rootPath.substr(1) == L":\\" && drives.count(rootPath[0]) != 0;
}

CdHandle FakeCdDevice::Open(const std::wstring& devicePath) {
  opened.push_back(devicePath);
  const bool wellFormed = devicePath.size() == 6 && devicePath.compare(0, 4, L"\\\\.\\") == 0 && devicePath[5] == L':';
  if (!wellFormed) return kInvalidCdHandle;
  auto drive = drives.find(devicePath[4]);
  if (drive == drives.end() || !drive->second.openable) return kInvalidCdHandle;
  auto handle = reinterpret_cast<CdHandle>(static_cast<std::intptr_t>(0x1000 + 4 * ++m_opens));
  m_open[handle] = drive->first;
  return handle;
}

bool FakeCdDevice::ReadToc(CdHandle handle, CdromToc& toc) {
  auto open = m_open.find(handle);
  if (open == m_open.end()) return false;
  const FakeCdDrive& drive = drives[open->second];
  if (!drive.disc) return false;
  toc = MakeFakeToc(drive.firstTrack, drive.lastTrack);
  return true;
}

void FakeCdDevice::Close(CdHandle handle) {
  closed.push_back(handle);
  m_open.erase(handle);
}
