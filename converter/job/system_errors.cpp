/*
 * Maps a Windows error number to a phrase that begins with a verb, so that the caller can put a
 * file's name or "it" before it. Numbers that mean the same to the user share a phrase.
 */
#include "converter/job/system_errors.h"

std::wstring FileErrorWords(std::uint32_t error) {
  using namespace system_error;
  switch (error) {
    case kFileNotFound:
      return L"is not there";
    case kPathNotFound:
      return L"is in a folder that is not there";
    case kAccessDenied:
      return L"may not be opened (access denied)";
    case kWriteProtect:
      return L"is on a write-protected medium";
    case kNotReady:
      return L"is on a drive that is not ready";
    case kDataError:
      return L"is on a medium that cannot be read (data error)";
    case kSharingViolation:
      return L"is held by another program (sharing violation)";
    case kLockViolation:
      return L"is partly locked by another program";
    case kHandleEof:
      return L"became shorter while it was read";
    case kHandleDiskFull:
    case kDiskFull:
      return L"is on a full drive";
    case kDeviceGone:
    case kDeviceNotConnected:
      return L"is on a device that is no longer connected";
    case kInvalidName:
      return L"has a name that is not valid";
    case kFileInvalid:
      return L"was changed or removed while it was read";
    case kIoDevice:
      return L"is on a device that reports an error";
    default:
      // The number is kept in the text, so that an error without words of its own can still be
      // looked up.
      return L"cannot be used (system error " + std::to_wstring(error) + L")";
  }
}
