// The system's reasons for a failed read or write, in plain words.
#pragma once

#include <cstdint>
#include <string>

// Windows error numbers the library tells apart.
namespace system_error {
inline constexpr std::uint32_t kFileNotFound = 2;
inline constexpr std::uint32_t kPathNotFound = 3;
inline constexpr std::uint32_t kAccessDenied = 5;
inline constexpr std::uint32_t kWriteProtect = 19;
inline constexpr std::uint32_t kNotReady = 21;
inline constexpr std::uint32_t kDataError = 23;
inline constexpr std::uint32_t kSharingViolation = 32;
inline constexpr std::uint32_t kLockViolation = 33;
inline constexpr std::uint32_t kHandleEof = 38;
inline constexpr std::uint32_t kHandleDiskFull = 39;
inline constexpr std::uint32_t kDeviceGone = 55;
inline constexpr std::uint32_t kDiskFull = 112;
inline constexpr std::uint32_t kInvalidName = 123;
inline constexpr std::uint32_t kFileInvalid = 1006;
inline constexpr std::uint32_t kIoDevice = 1117;
inline constexpr std::uint32_t kDeviceNotConnected = 1167;
}  // namespace system_error

// What the error says of a file, to follow its name or "the input": "is held by another program
// (sharing violation)"; "cannot be used (system error 87)" for a number not known here.
std::wstring FileErrorWords(std::uint32_t error);
