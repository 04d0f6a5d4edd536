/*
 * Forwards calls to another CameraDriver and keeps in m_failure what went wrong, with the system's
 * code and the request or block concerned. A successful opening clears it. During a stream it also
 * counts the bytes taken and reports whole progress in blocks, so BeginStream has to come before
 * the first write.
 */
#include "link_watch.h"

#include <algorithm>

#include "request_block.h"

void LinkWatch::BeginStream(std::uint32_t blockSize, std::uint32_t blocks) {
  // BlockAt and Write divide by the block size, so 0 is replaced by 1.
  m_blockSize = blockSize == 0 ? 1 : blockSize;
  m_blocks = blocks;
  m_sent = 0;
}

std::uint32_t LinkWatch::BlockAt(std::uint64_t offset) const {
  // Blocks count from 1: with blocks of 512 bytes, offset 1024 lies in block 3. An offset at the
  // end of the stream is held to the last block.
  const std::uint64_t block = offset / m_blockSize + 1;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(block, m_blocks));
}

std::vector<std::optional<std::wstring>> LinkWatch::PresentInterfaces(const DeviceClassId& interfaceClass) {
  std::vector<std::optional<std::wstring>> found = m_driver.PresentInterfaces(interfaceClass);
  // Listed but not yet opened counts as not openable, until an opening succeeds.
  m_failure = LinkFailure{found.empty() ? LinkFailure::Kind::NoCamera : LinkFailure::Kind::NotOpened};
  return found;
}

DriverHandle LinkWatch::Open(const std::wstring& path) {
  const DriverHandle handle = m_driver.Open(path);
  if (handle == kInvalidDriverHandle) m_failure = LinkFailure{LinkFailure::Kind::NotOpened, m_driver.LastError()};
  else m_failure.reset();
  return handle;
}

bool LinkWatch::Control(DriverHandle pipe, std::uint32_t controlCode, void* block, std::uint32_t blockSize) {
  if (m_driver.Control(pipe, controlCode, block, blockSize)) return true;
  LinkFailure failure{LinkFailure::Kind::Request, m_driver.LastError()};
  // The block is read as a RequestBlock only when its size matches; otherwise the failure names no
  // request from it.
  if (blockSize == sizeof(RequestBlock)) {
    const auto* request = static_cast<const RequestBlock*>(block);
    failure.request = request->request;
    failure.index = request->index;
  }
  m_failure = failure;
  return false;
}

bool LinkWatch::Write(DriverHandle pipe, const std::uint8_t* data, std::uint32_t length, std::uint32_t& written) {
  if (!m_driver.Write(pipe, data, length, written)) {
    // m_sent has not moved yet, so this names the block where the failed write began.
    m_failure = LinkFailure{LinkFailure::Kind::Write, m_driver.LastError(), 0, 0, BlockAt(m_sent), m_blocks};
    return false;
  }
  // The driver call itself succeeded, so a short write is noted and still returns true; BulkWrite
  // compares the count and stops.
  if (written < length)
    m_failure = LinkFailure{LinkFailure::Kind::ShortWrite, 0, 0, 0, BlockAt(m_sent + written), m_blocks};
  m_sent += written;
  // Chunks hold whole blocks; only a stream's last write may end inside one, which completes it.
  const std::uint64_t sentBlocks = (m_sent + m_blockSize - 1) / m_blockSize;
  // The count is rounded up, so 1300 bytes in blocks of 512 report as 3, and it is capped at
  // m_blocks. Without a callback nothing is reported.
  if (m_blocksSent) m_blocksSent(static_cast<std::uint32_t>(std::min<std::uint64_t>(sentBlocks, m_blocks)), m_blocks);
  return true;
}
