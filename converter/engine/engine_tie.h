// Ties the engine's process to ours, so that it never outlives us. A job object that ends its
// processes with its last handle does that; where the system refuses the assignment (Windows 7
// puts a process that already runs in a job without nesting), the engine is started again
// broken away from that job.
#pragma once

#include "converter/ports/engine_starter.h"

enum class EngineTie {
  NotStarted,
  InJob,
  Untied,  // running without a job: the library ends it itself when it unloads
};

EngineTie StartTiedEngine(EngineStarter& starter);
