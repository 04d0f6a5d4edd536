/*
 * Sends a buffer through the data pipe, copying each chunk into a staging block first. One link
 * and one pipe serve the whole transfer, and the first chunk that fails or falls short ends it
 * with that chunk's status, without a retry.
 */
#include "bulk_write.h"

#include <cstring>
#include <memory>
#include <new>

#include "camera_link.h"
#include "link_status.h"

namespace {

int WriteChunk(CameraDriver& driver, DriverHandle pipe, const std::uint8_t* staging, std::uint32_t size) {
  std::uint32_t written = 0;
  if (!driver.Write(pipe, staging, size, written)) return kLinkWriteFailed;
  return written == size ? kLinkOk : kLinkShortWrite;
}

}  // namespace

int BulkWrite(CameraDriver& driver, Clock& clock, std::uint32_t length, std::uint32_t chunkSize,
              const std::uint8_t* data) {
  if (chunkSize == 0 || chunkSize > kStagingBlockSize) return kLinkBadChunkSize;
  // Declared in reverse release order: the pipe closes first, then the link goes, then the block.
  std::unique_ptr<std::uint8_t[]> staging;
  CCameraLink link(driver);
  PipeHandle pipe = link.OpenPipe(kDataPipe);
  if (!pipe.Valid()) return kLinkNotOpened;

  // A length of 10000 with chunks of 4096 gives 2 whole chunks and a rest of 1808, which goes last
  // with no pause after it. A length of 0 opens the pipe but writes nothing.
  const std::uint32_t wholeChunks = length / chunkSize;
  const std::uint32_t rest = length % chunkSize;
  // Allocated only once the pipe is open, so a missing camera is reported ahead of a lack of
  // memory.
  staging.reset(new (std::nothrow) std::uint8_t[kStagingBlockSize]());
  if (!staging) return kLinkNoMemory;

  for (std::uint32_t i = 0; i < wholeChunks; ++i) {
    std::memcpy(staging.get(), data + static_cast<std::size_t>(i) * chunkSize, chunkSize);
    const int status = WriteChunk(driver, pipe.Get(), staging.get(), chunkSize);
    if (status != kLinkOk) return status;
    clock.Sleep(i == 0 ? kFirstChunkPauseMs : kLaterChunkPauseMs);
  }
  if (rest != 0) {
    std::memcpy(staging.get(), data + static_cast<std::size_t>(wholeChunks) * chunkSize, rest);
    return WriteChunk(driver, pipe.Get(), staging.get(), rest);
  }
  return kLinkOk;
}
