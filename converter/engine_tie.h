// Ties the engine's process to ours, so that it never outlives us. A job object that ends its
// processes with its last handle does that; where the system refuses the assignment (Windows 7
// puts a process that already runs in a job without nesting), the engine is started again
// broken away from that job.
#pragma once

// The steps of starting the engine, each reporting whether the system allowed it.
class EngineStarter {
 public:
  virtual ~EngineStarter() = default;
  // A job object that ends its processes when its last handle closes.
  virtual bool MakeJob() = 0;
  // The engine's process, suspended; with breakaway, outside any job this process runs in.
  virtual bool StartSuspended(bool breakaway) = 0;
  virtual bool AssignToJob() = 0;
  // Ends the suspended process that could not be tied, before the next start.
  virtual void EndStarted() = 0;
};

enum class EngineTie {
  NotStarted,
  InJob,
  Untied,  // running without a job: the library ends it itself when it unloads
};

EngineTie StartTiedEngine(EngineStarter& starter);
