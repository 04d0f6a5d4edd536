#include "converter/win32/cd_reader_win32.h"

#include "converter/media/cd_track.h"

#include <windows.h>
#include <winioctl.h>
#include <ntddcdrm.h>

namespace {

bool DeviceNumber(HANDLE device, STORAGE_DEVICE_NUMBER& number) {
  DWORD returned = 0;
  return DeviceIoControl(device, IOCTL_STORAGE_GET_DEVICE_NUMBER, nullptr, 0, &number, sizeof(number), &returned,
                         nullptr) != 0;
}

}  // namespace

bool RawCdReader::Read(std::uint32_t first, std::uint32_t count, std::uint8_t* out) {
  RAW_READ_INFO info = {};
  // The driver takes the position in 2048-byte units of cooked sectors.
  info.DiskOffset.QuadPart = static_cast<LONGLONG>(first) * 2048;
  info.SectorCount = count;
  info.TrackMode = CDDA;
  const DWORD bytes = count * kRawSectorBytes;
  DWORD returned = 0;
  return DeviceIoControl(static_cast<HANDLE>(m_drive), IOCTL_CDROM_RAW_READ, &info, sizeof(info), out, bytes,
                         &returned, nullptr) &&
         returned == bytes;
}

bool RawCdReader::HoldsADisc() {
  DWORD returned = 0;
  // Only the drive's word that it is empty counts; a drive that cannot say is taken to hold one.
  return DeviceIoControl(static_cast<HANDLE>(m_drive), IOCTL_STORAGE_CHECK_VERIFY, nullptr, 0, nullptr, 0, &returned,
                         nullptr) ||
         GetLastError() != ERROR_NOT_READY;
}

std::optional<wchar_t> RawCdReader::DriveLetter() {
  STORAGE_DEVICE_NUMBER open = {};
  if (!DeviceNumber(static_cast<HANDLE>(m_drive), open)) return std::nullopt;
  for (wchar_t letter = L'C'; letter <= L'Y'; ++letter) {
    const wchar_t root[] = {letter, L':', L'\\', L'\0'};
    if (GetDriveTypeW(root) != DRIVE_CDROM) continue;
    const wchar_t device[] = {L'\\', L'\\', L'.', L'\\', letter, L':', L'\0'};
    // No access rights are needed to ask a device its number, and no disc either.
    HANDLE drive = CreateFileW(device, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (drive == INVALID_HANDLE_VALUE) continue;
    STORAGE_DEVICE_NUMBER number = {};
    const bool same = DeviceNumber(drive, number) && number.DeviceType == open.DeviceType &&
                      number.DeviceNumber == open.DeviceNumber;
    CloseHandle(drive);
    if (same) return letter;
  }
  return std::nullopt;
}
