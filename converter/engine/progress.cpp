/*
 * Turns the engine's log and progress lines into a percentage. The first duration found in the log
 * is kept, each later position is measured against it by PercentOf, and Raise stores the result
 * only when it is higher. Positions that come before a duration are dropped.
 */
#include "converter/engine/progress.h"

#include "converter/engine/engine_log.h"

#include <algorithm>

void Progress::Raise(int percent) {
  const int capped = std::clamp(percent, 0, 99);
  int current = m_percent.load();
  // A failed exchange reloads current, so the loop ends once another thread has stored a higher
  // value.
  while (current < capped && !m_percent.compare_exchange_weak(current, capped)) {
  }
}

int PercentOf(std::uint64_t done, std::uint64_t total) {
  if (total == 0) return 0;
  return static_cast<int>(100.0 * static_cast<double>(std::min(done, total)) / static_cast<double>(total));
}

void EngineProgress::OnLogText(const std::wstring& text) {
  if (!m_durationUs) m_durationUs = ParseDurationMicroseconds(text);
}

void EngineProgress::OnProgressLine(const std::wstring& line) {
  // out_time_ms carries microseconds as well; early blocks may hold a negative placeholder.
  std::wstring value;
  if (line.rfind(L"out_time_us=", 0) == 0)
    value = line.substr(12);
  else if (line.rfind(L"out_time_ms=", 0) == 0)
    value = line.substr(12);
  else
    return;
  if (!m_durationUs || *m_durationUs <= 0 || value.empty() || value[0] == L'-') return;
  std::uint64_t micros = 0;
  for (const wchar_t c : value) {
    if (c < L'0' || c > L'9') return;
    // Past this bound, ten times the value plus a digit of nine could overflow.
    if (micros > UINT64_MAX / 10 - 9) return;
    micros = micros * 10 + static_cast<std::uint64_t>(c - L'0');
  }
  m_progress.Raise(PercentOf(micros, static_cast<std::uint64_t>(*m_durationUs)));
}
