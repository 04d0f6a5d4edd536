// The system's steps of starting the engine, each reporting whether the system allowed it.
#pragma once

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
