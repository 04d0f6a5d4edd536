/*
 * Holds the program's one CD device, created on first use.
 */
#include "program_cd_device.h"

#include "orvina/win32/cd_device_win32.h"

CdDevice& ProgramCdDevice() {
  static Win32CdDevice device;
  return device;
}
