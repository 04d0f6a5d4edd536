// Reads a track's raw audio run by run and hands it to the engine, counting progress.
#pragma once

#include "converter/cd_track.h"
#include "converter/engine.h"
#include "converter/progress.h"

#include <optional>
#include <string>

class CdSectorReader {
 public:
  virtual ~CdSectorReader() = default;
  // count raw sectors from first into out (count * kRawSectorBytes bytes).
  virtual bool Read(std::uint32_t first, std::uint32_t count, std::uint8_t* out) = 0;
  // The letter of the drive the reader is open on; nothing when that cannot be told.
  virtual std::optional<wchar_t> DriveLetter() = 0;
};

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
