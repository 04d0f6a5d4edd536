// The running job's percent as Get_Progress reports it: from 0, never decreasing, 100 only
// when the job has succeeded.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

class Progress {
 public:
  void Reset() { m_percent.store(0); }
  // Below 100: only success completes a job.
  void Raise(int percent);
  void Complete() { m_percent.store(100); }
  int Percent() const { return m_percent.load(); }

 private:
  std::atomic<int> m_percent{0};
};

// The engine's position ("out_time_us=" lines of its -progress blocks) against the input's
// duration from its log.
class EngineProgress {
 public:
  explicit EngineProgress(Progress& progress) : m_progress(progress) {}
  void OnLogText(const std::wstring& text);
  void OnProgressLine(const std::wstring& line);

 private:
  Progress& m_progress;
  std::optional<std::int64_t> m_durationUs;
};

// Sectors or bytes done of a known total.
int PercentOf(std::uint64_t done, std::uint64_t total);
