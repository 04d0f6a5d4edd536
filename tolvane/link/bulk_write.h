// Streams a block of data to the camera's data pipe in chunks, pausing after each whole chunk.
#pragma once

#include <cstdint>

#include "camera_driver.h"
#include "clock.h"

// The staging block every chunk goes through; also the largest chunk size.
inline constexpr std::uint32_t kStagingBlockSize = 0x10000;
// The camera has always seen these gaps between chunks.
inline constexpr std::uint32_t kFirstChunkPauseMs = 500;
inline constexpr std::uint32_t kLaterChunkPauseMs = 1;

// A link status: 0, 8, 21, 24, 25, or kLinkBadChunkSize for a chunk size of 0 or above the
// staging block, in which case nothing is opened or written.
int BulkWrite(CameraDriver& driver, Clock& clock, std::uint32_t length, std::uint32_t chunkSize,
              const std::uint8_t* data);
