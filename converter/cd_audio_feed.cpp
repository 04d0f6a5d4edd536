/*
 * Cuts the sector range into runs, each Next going on from m_done; a failed read stores a problem
 * text that ends the feed.
 */
#include "converter/cd_audio_feed.h"

#include <algorithm>

bool CdAudioFeed::Next(std::vector<std::uint8_t>& chunk) {
  if (m_done == m_range.count || !m_problem.empty()) return false;
  // A range of 60 sectors goes out as 27, 27 and 6.
  const std::uint32_t count = std::min(kSectorsPerRead, m_range.count - m_done);
  const std::uint32_t first = m_range.first + m_done;
  chunk.resize(std::size_t{count} * kRawSectorBytes);
  if (!m_reader.Read(first, count, chunk.data())) {
    m_problem = L"cannot read sectors " + std::to_wstring(first) + L" to " + std::to_wstring(first + count - 1) +
                L" of the disc";
    chunk.clear();
    return false;
  }
  m_done += count;
  m_progress.Raise(PercentOf(m_done, m_range.count));
  return true;
}
