// Threads behind the job's runtime ports.
#pragma once

#include <windows.h>

#include "orvina/ports/job_runtime.h"

// One job thread at a time; the destructor waits for the last one, so nothing of the job
// outlives the window's objects.
class Win32JobStarter : public JobStarter {
 public:
  Win32JobStarter() = default;
  ~Win32JobStarter() override;
  Win32JobStarter(const Win32JobStarter&) = delete;
  Win32JobStarter& operator=(const Win32JobStarter&) = delete;
  bool Start(std::function<void()> body) override;
  bool WaitForEnd(int milliseconds) override;

 private:
  void WaitForLast();
  HANDLE m_thread = nullptr;
};
