/*
 * Feeds the engine raw CD audio in runs of up to 27 sectors, falling back to single sectors when a
 * run keeps failing. Next advances m_done only after a whole run is read, while a failure stays in
 * m_problem and ends the feed for good. False from Next therefore means the end or a failure, and
 * Complete tells which.
 */
#include "converter/job/cd_audio_feed.h"

#include <algorithm>

bool CdAudioFeed::ReadTrying(std::uint32_t first, std::uint32_t count, std::uint8_t* out, int& tries) {
  // On success tries holds the number of the attempt that worked, by which ReadRun tells a first
  // read from a retry.
  for (tries = 1; tries <= kReadTries; ++tries)
    if (m_reader.Read(first, count, out)) return true;
  return false;
}

// The whole run first; when it keeps failing, each of its sectors alone, so that one bad
// sector costs only itself.
bool CdAudioFeed::ReadRun(std::uint32_t first, std::uint32_t count, std::uint8_t* out) {
  int tries = 0;
  if (ReadTrying(first, count, out, tries)) {
    if (tries > 1) m_retried += count;
    return true;
  }
  if (!m_reader.HoldsADisc()) {
    m_problem = L"the disc was taken out of the drive";
    return false;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!ReadTrying(first + i, 1, out + std::size_t{i} * kRawSectorBytes, tries)) {
      m_problem = L"cannot read sector " + std::to_wstring(first + i) + L" of the disc after " +
                  std::to_wstring(kReadTries) + L" tries";
      return false;
    }
    ++m_retried;
  }
  return true;
}

bool CdAudioFeed::Next(std::vector<std::uint8_t>& chunk) {
  if (m_done == m_range.count || !m_problem.empty()) return false;
  const std::uint32_t count = std::min(kSectorsPerRead, m_range.count - m_done);
  const std::uint32_t first = m_range.first + m_done;
  chunk.resize(std::size_t{count} * kRawSectorBytes);
  if (!ReadRun(first, count, chunk.data())) {
    chunk.clear();
    return false;
  }
  m_done += count;
  m_progress.Raise(PercentOf(m_done, m_range.count));
  return true;
}
