// Chip mode 2: turns "VANT704.BIN" into the 128 KiB "FiKMV4410.bin" in the current folder.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kConvertedImageSize = 0x20000;
inline constexpr std::size_t kImageHeadSize = 0x100;
inline constexpr std::size_t kImageBodySize = kConvertedImageSize - kImageHeadSize;
// Bytes that a short source leaves unfilled; 0xFF is erased flash.
inline constexpr std::uint8_t kImageFill = 0xFF;

// Reports failures only as "file open fail" on standard output.
void BuildConvertedImage();
