// What a conversion job needs from the system besides the window: a thread and a pause.
#pragma once

#include <functional>

class JobStarter {
 public:
  virtual ~JobStarter() = default;
  // Runs body on a new thread; false when the thread could not be started.
  virtual bool Start(std::function<void()> body) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual void Sleep(int milliseconds) = 0;
};
