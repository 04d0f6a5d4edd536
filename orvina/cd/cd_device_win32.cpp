#include <windows.h>

#include "orvina/ports/cd_device.h"

namespace {

// The CD-ROM driver's control code; not every SDK header set declares it.
constexpr DWORD kReadTocControlCode = 0x24000;  // IOCTL_CDROM_READ_TOC

class Win32CdDevice : public CdDevice {
 public:
  bool IsCdDrive(const std::wstring& rootPath) override { return GetDriveTypeW(rootPath.c_str()) == DRIVE_CDROM; }

  CdHandle Open(const std::wstring& devicePath) override {
    // No overlapped flag: the table-of-contents read is synchronous.
    return CreateFileW(devicePath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       0, nullptr);
  }

  bool ReadToc(CdHandle handle, CdromToc& toc) override {
    CdromToc read = {};
    DWORD returned = 0;
    if (!DeviceIoControl(handle, kReadTocControlCode, nullptr, 0, &read, sizeof(read), &returned, nullptr))
      return false;
    toc = read;
    return true;
  }

  void Close(CdHandle handle) override { CloseHandle(handle); }
};

}  // namespace

CdDevice& ProgramCdDevice() {
  static Win32CdDevice device;
  return device;
}
