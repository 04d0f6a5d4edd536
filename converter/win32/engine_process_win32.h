// The engine as a child process: command line by the platform's quoting rules, no shell, its
// standard output and error read as they come, Stop by 'q' on its input. It inherits only its
// pipes and runs in a job object that ends it when this process ends, however that happens.
#pragma once

#include "converter/ports/engine.h"

#include <windows.h>

#include <atomic>
#include <cstdint>

class ProcessEngine : public Engine {
 public:
  explicit ProcessEngine(std::wstring program);
  ~ProcessEngine() override;
  ProcessEngine(const ProcessEngine&) = delete;
  ProcessEngine& operator=(const ProcessEngine&) = delete;

  EngineResult Run(const std::vector<std::wstring>& arguments, EngineListener& listener, EngineFeed* feed) override;
  void Stop() override { SetEvent(m_stop); }
  void LimitMemory(std::uint64_t bytes) override { m_memoryLimit.store(bytes); }
  void EndAtOnce() override {
    m_atOnce.store(true);
    SetEvent(m_stop);
  }

 private:
  std::wstring m_program;
  HANDLE m_stop;
  std::atomic<bool> m_atOnce{false};
  std::atomic<std::uint64_t> m_memoryLimit{0};
};
