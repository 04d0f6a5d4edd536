// Reads a track's raw audio run by run and hands it to the engine, counting progress.
#pragma once

#include "converter/media/cd_track.h"
#include "converter/ports/cd_sector_reader.h"
#include "converter/ports/engine.h"
#include "converter/engine/progress.h"

#include <optional>
#include <string>

// A run stays below 64 KiB, the transfer size every drive takes.
inline constexpr std::uint32_t kSectorsPerRead = 27;
// A drive often reads on a second or third try what it missed once.
inline constexpr int kReadTries = 3;

class CdAudioFeed : public EngineFeed {
 public:
  CdAudioFeed(CdSectorReader& reader, SectorRange range, Progress& progress)
      : m_reader(reader), m_range(range), m_progress(progress) {}
  bool Next(std::vector<std::uint8_t>& chunk) override;
  bool Complete() const { return m_done == m_range.count; }
  // After a failed read: which sector could not be read.
  const std::wstring& Problem() const { return m_problem; }
  // Sectors that took more than one read: a run that failed before it was read whole, or was
  // then read sector by sector.
  std::uint32_t RetriedSectors() const { return m_retried; }

 private:
  bool ReadTrying(std::uint32_t first, std::uint32_t count, std::uint8_t* out, int& tries);
  bool ReadRun(std::uint32_t first, std::uint32_t count, std::uint8_t* out);

  CdSectorReader& m_reader;
  SectorRange m_range;
  Progress& m_progress;
  std::uint32_t m_done = 0;
  std::uint32_t m_retried = 0;
  std::wstring m_problem;
};
