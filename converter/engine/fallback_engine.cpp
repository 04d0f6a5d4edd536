#include "converter/engine/fallback_engine.h"

EngineResult FallbackEngine::Run(const std::vector<std::wstring>& arguments, EngineListener& listener,
                                 EngineFeed* feed) {
  if (!m_refused.load()) {
    const EngineResult result = m_preferred.Run(arguments, listener, feed);
    if (result.outcome != EngineOutcome::NotStarted || result.startError == 0) return result;
    // Only the first job to see the refusal says so; the rest of the process goes on without it.
    if (!m_refused.exchange(true))
      m_messages.Add(m_preferredName + L" cannot be started (error " + std::to_wstring(result.startError) +
                     L"); converting with " + m_fallbackName + L" instead.");
  }
  return m_fallback.Run(arguments, listener, feed);
}

void FallbackEngine::Stop() {
  m_preferred.Stop();
  m_fallback.Stop();
}

void FallbackEngine::LimitMemory(std::uint64_t bytes) {
  m_preferred.LimitMemory(bytes);
  m_fallback.LimitMemory(bytes);
}

void FallbackEngine::EndAtOnce() {
  m_preferred.EndAtOnce();
  m_fallback.EndAtOnce();
}
