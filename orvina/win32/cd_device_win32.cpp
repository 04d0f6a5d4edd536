#include "cd_device_win32.h"

#include <windows.h>

namespace {

// The CD-ROM driver's control code; not every SDK header set declares it.
constexpr DWORD kReadTocControlCode = 0x24000;  // IOCTL_CDROM_READ_TOC

}  // namespace

bool Win32CdDevice::IsCdDrive(const std::wstring& rootPath) { return GetDriveTypeW(rootPath.c_str()) == DRIVE_CDROM; }

CdHandle Win32CdDevice::Open(const std::wstring& devicePath) {
  // No overlapped flag: the table-of-contents read is synchronous.
  return CreateFileW(devicePath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                     nullptr);
}

bool Win32CdDevice::ReadToc(CdHandle handle, CdromToc& toc) {
  CdromToc read = {};
  DWORD returned = 0;
  if (!DeviceIoControl(handle, kReadTocControlCode, nullptr, 0, &read, sizeof(read), &returned, nullptr)) return false;
  toc = read;
  return true;
}

void Win32CdDevice::Close(CdHandle handle) { CloseHandle(handle); }
