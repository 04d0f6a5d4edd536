// Which job runs, so that a stop call reaches only a job of its own kind.
#pragma once

#include "converter/engine.h"

#include <mutex>

enum class JobKind { Media, Cd, Image };

class JobControl {
 public:
  // False while another job runs: one conversion at a time.
  bool Begin(JobKind kind, Engine& engine);
  void End();
  // Does nothing when no job of this kind runs.
  void Stop(JobKind kind);

 private:
  std::mutex m_lock;
  Engine* m_engine = nullptr;
  JobKind m_kind = JobKind::Media;
};
