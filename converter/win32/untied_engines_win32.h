// Engines the system would not tie to a job of ours: nothing ends them with us, so the library
// ends them itself when it is unloaded.
#pragma once

#include <windows.h>

// Lists the engine while it runs; a null process is not listed.
class UntiedEngine {
 public:
  explicit UntiedEngine(HANDLE process);
  ~UntiedEngine();
  UntiedEngine(const UntiedEngine&) = delete;
  UntiedEngine& operator=(const UntiedEngine&) = delete;

 private:
  HANDLE m_process;
};

// From the library's unload: ends every listed engine.
void EndUntiedEngines();
