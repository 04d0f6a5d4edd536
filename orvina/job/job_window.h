// What a running job needs from the window that started it.
#pragma once

#include <functional>
#include <optional>
#include <string>

class JobWindow {
 public:
  virtual ~JobWindow() = default;
  // Runs the task on the window's thread and returns when it has run; any thread may call.
  // False, with the task not run, when the window is gone.
  virtual bool RunOnWindowThread(const std::function<void()>& task) = 0;
  // The rest on the window's thread only.
  virtual void ResetList() = 0;
  virtual void AddLine(const std::wstring& text) = 0;
  // The controls as a running job holds them (Stop alone enabled), or back as they were.
  virtual void HoldControls(bool held) = 0;
  // Takes the job's progress and new messages as a tick of the timer does. What the job hands over
  // (these and its own lines) is shown by the next tick or at the job's end, whichever comes first.
  virtual void Tick() = 0;
  virtual void StartTimer() = 0;
  virtual void StopTimer() = 0;
  // The job's end steps are done and nothing holds the window: it ends with closeResult when a
  // close was asked, or says that the conversion ended.
  virtual void JobEnded(std::optional<int> closeResult) = 0;
};
