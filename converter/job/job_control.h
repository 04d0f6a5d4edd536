// Which job runs, so that a stop call reaches only a job of its own kind.
#pragma once

#include "converter/ports/engine.h"

#include <mutex>

enum class JobKind { Media, Cd, Image };

class JobControl {
 public:
  // False while another job runs: one conversion at a time.
  bool Begin(JobKind kind, Engine& engine);
  void End();
  // Ends the running job of this kind; a Media stop ends a picture's job too, so that whoever must
  // end at once (the session's end) can have its engine and temporary file go first. Does nothing
  // when no such job runs.
  void Stop(JobKind kind);

 private:
  std::mutex m_lock;
  Engine* m_engine = nullptr;
  JobKind m_kind = JobKind::Media;
};
