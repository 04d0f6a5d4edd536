// What a conversion job needs from the system besides the window: a thread.
#pragma once

#include <functional>

class JobStarter {
 public:
  virtual ~JobStarter() = default;
  // Runs body on a new thread; false when the thread could not be started.
  virtual bool Start(std::function<void()> body) = 0;
  // From the window's thread: waits at most this long for the last job's thread to end, running
  // meanwhile the tasks it hands to the window's thread. True when no job thread runs any more.
  virtual bool WaitForEnd(int milliseconds) = 0;
};
