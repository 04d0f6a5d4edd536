// The platform's CD drives: drive types, raw device opens and the table-of-contents read.
#pragma once

#include <cstdint>
#include <string>

#include "converter/orvina_dll.h"

// A device handle as the platform gives it; kNoCdHandle before any open, kInvalidCdHandle after a failed one.
using CdHandle = void*;
inline constexpr CdHandle kNoCdHandle = nullptr;
inline const CdHandle kInvalidCdHandle = reinterpret_cast<CdHandle>(static_cast<std::intptr_t>(-1));

class CdDevice {
 public:
  virtual ~CdDevice() = default;
  // rootPath is "D:\" as the drive-type query wants it.
  virtual bool IsCdDrive(const std::wstring& rootPath) = 0;
  // devicePath is "\\.\D:"; kInvalidCdHandle when the open fails.
  virtual CdHandle Open(const std::wstring& devicePath) = 0;
  // Fills toc only on success.
  virtual bool ReadToc(CdHandle handle, CdromToc& toc) = 0;
  virtual void Close(CdHandle handle) = 0;
};
