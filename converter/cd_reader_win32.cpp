/*
 * Reads raw audio sectors with one driver request per call, straight into the caller's buffer.
 */
#include "converter/cd_reader_win32.h"

#include <windows.h>
#include <winioctl.h>
#include <ntddcdrm.h>

bool RawCdReader::Read(std::uint32_t first, std::uint32_t count, std::uint8_t* out) {
  RAW_READ_INFO info = {};
  // The driver takes the position in 2048-byte units of cooked sectors.
  info.DiskOffset.QuadPart = static_cast<LONGLONG>(first) * 2048;
  info.SectorCount = count;
  info.TrackMode = CDDA;
  const DWORD bytes = count * kRawSectorBytes;
  DWORD returned = 0;
  // A transfer shorter than asked counts as a failure, so true means out is filled completely.
  return DeviceIoControl(static_cast<HANDLE>(m_drive), IOCTL_CDROM_RAW_READ, &info, sizeof(info), out, bytes,
                         &returned, nullptr) &&
         returned == bytes;
}
