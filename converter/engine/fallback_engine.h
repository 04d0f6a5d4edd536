// Two engines of one release beside the library, the faster preferred: when the preferred one
// cannot be started at all (blocked by policy, quarantined, damaged), the same run goes to the
// other, and every later run of the process goes there at once.
#pragma once

#include "converter/ports/engine.h"
#include "converter/ports/job_ports.h"

#include <atomic>
#include <string>

// Set once the preferred engine has failed to start; shared by every job of the process.
using PreferredEngineRefused = std::atomic<bool>;

class FallbackEngine : public Engine {
 public:
  // messages gets one line when the preferred engine gives way; names are as the line shows them.
  FallbackEngine(Engine& preferred, std::wstring preferredName, Engine& fallback, std::wstring fallbackName,
                 PreferredEngineRefused& refused, MessageSink& messages)
      : m_preferred(preferred), m_preferredName(std::move(preferredName)), m_fallback(fallback),
        m_fallbackName(std::move(fallbackName)), m_refused(refused), m_messages(messages) {}

  EngineResult Run(const std::vector<std::wstring>& arguments, EngineListener& listener, EngineFeed* feed) override;
  void Stop() override;
  void LimitMemory(std::uint64_t bytes) override;
  void EndAtOnce() override;

 private:
  Engine& m_preferred;
  std::wstring m_preferredName;
  Engine& m_fallback;
  std::wstring m_fallbackName;
  PreferredEngineRefused& m_refused;
  MessageSink& m_messages;
};
