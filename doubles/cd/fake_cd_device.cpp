/*
 * Answers CD calls from a map of drives keyed by letter and computes each table of contents. Open
 * hands out a handle that remembers its letter, and ReadToc goes from handle to letter to drive,
 * so a disc changed after Open shows in the next read. Close ends the handle, and ReadToc then
 * fails on it.
 */
#include "fake_cd_device.h"

#include <algorithm>
#include <cstdint>

namespace {

// Sectors after the lead-in's two seconds, as minute, second and frame.
void SetAddress(CdTrackData& entry, std::uint32_t sector) {
  // Sector 13500 becomes frame 13650, which is 3:02:00: 13650 / 4500 = 3, 13650 / 75 % 60 = 2, and
  // no frames remain.
  const std::uint32_t frames = sector + 150;
  entry.address[1] = static_cast<uint8_t>(frames / (60 * 75));
  entry.address[2] = static_cast<uint8_t>(frames / 75 % 60);
  entry.address[3] = static_cast<uint8_t>(frames % 75);
}

}  // namespace

CdromToc MakeFakeToc(int firstTrack, int lastTrack, bool dataSession) {
  constexpr std::uint32_t kTrackSectors = 3 * 60 * 75;
  constexpr std::uint32_t kSessionGap = 11400;  // lead-out, lead-in and pregap between two sessions
  CdromToc toc = {};
  toc.firstTrack = static_cast<uint8_t>(firstTrack);
  toc.lastTrack = static_cast<uint8_t>(lastTrack);
  // The clamp keeps one entry free for the lead-out and makes a last track below the first an
  // empty disc: 1 to 0 gives no tracks, only the lead-out.
  const int tracks = std::clamp(lastTrack - firstTrack + 1, 0, kCdTocMaxTracks - 1);
  for (int i = 0; i <= tracks; ++i) {
    CdTrackData& entry = toc.trackData[i];
    // The data track and the lead-out after it, which is marked like the last track.
    const bool dataSessionEntry = dataSession && tracks > 0 && i >= tracks - 1;
    entry.controlAndAdr = dataSessionEntry ? 0x14 : 0x10;  // data or audio, position data
    entry.trackNumber = static_cast<uint8_t>(i == tracks ? 0xAA : firstTrack + i);
    SetAddress(entry, kTrackSectors * static_cast<std::uint32_t>(i) + (dataSessionEntry ? kSessionGap : 0));
  }
  // Counts the two track numbers and 8 bytes per entry, but not the length field itself. Three
  // tracks give 2 + 8 * 4 = 34, stored high byte first.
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
  // The counter only grows, so a closed handle's value does not come back for a later Open.
  auto handle = reinterpret_cast<CdHandle>(static_cast<std::intptr_t>(0x1000 + 4 * ++m_opens));
  m_open[handle] = drive->first;
  return handle;
}

bool FakeCdDevice::ReadToc(CdHandle handle, CdromToc& toc) {
  auto open = m_open.find(handle);
  if (open == m_open.end()) return false;
  const FakeCdDrive& drive = drives[open->second];
  if (!drive.disc) return false;
  toc = MakeFakeToc(drive.firstTrack, drive.lastTrack, drive.dataSession);
  return true;
}

void FakeCdDevice::Close(CdHandle handle) {
  closed.push_back(handle);
  m_open.erase(handle);
}
