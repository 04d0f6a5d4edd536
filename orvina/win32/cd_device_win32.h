// The system's CD drives behind CdDevice.
#pragma once

#include "orvina/ports/cd_device.h"

// Reads CD drives through Win32 handles that it does not store: the caller keeps each until Close.
class Win32CdDevice : public CdDevice {
 public:
  bool IsCdDrive(const std::wstring& rootPath) override;
  CdHandle Open(const std::wstring& devicePath) override;
  bool ReadToc(CdHandle handle, CdromToc& toc) override;
  void Close(CdHandle handle) override;
};
