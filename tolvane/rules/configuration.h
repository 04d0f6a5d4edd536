// "Isp.ini": the chip mode and the kernel addresses, read once at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "tolvane/ports/profile.h"

struct IspConfiguration {
  int32_t coreAddress726NR = 0;
  int32_t coreAddress726NN = 0;
  int32_t coreAddress726MR = 0;
  int32_t coreAddress726MN = 0;
  int32_t dramAddress726NR = 0;
  int32_t dramAddress726NN = 0;
  int32_t dramAddress726MR = 0;
  int32_t dramAddress726MN = 0;
  int32_t nandReserveSize726 = 0;
  int32_t coreAddress728MR = 0;
  int32_t coreAddress728MN = 0;
  int32_t dramAddress728MR = 0;
  int32_t dramAddress728MN = 0;
  int32_t nandReserveSize728 = 0;
  int32_t linkFlag = 0;
  std::wstring badpixelFile;
};

inline constexpr int kConfigRead = 0;
inline constexpr int kConfigMissing = 2;
// The text buffer for "BadpixelFile", terminator included.
inline constexpr std::size_t kBadpixelFileCapacity = 255;

extern int32_t g_chipMode;
extern IspConfiguration g_config;

int ReadConfiguration(Profile& profile, const std::wstring& path);

// The folder that was current at start-up: "Isp.ini" and the ISP kernels live there.
extern std::wstring g_startDir;
// g_startDir holds at most this many characters.
inline constexpr std::size_t kStartDirMaxLength = 255;
// The start folder from the system's current folder written into a buffer of kStartDirMaxLength + 1
// characters. length is the call's answer: zero is a failure, and one above kStartDirMaxLength, the
// size the folder needs, means it did not fit; nothing then.
std::optional<std::wstring> StartDirFrom(const wchar_t* buffer, std::uint32_t length);
