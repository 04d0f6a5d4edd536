// What the main window's rules need from the window: controls by id, the message list, the
// progress bar, timer 3 and a way back onto the window's own thread.
#pragma once

#include <functional>
#include <string>

class ConverterView {
 public:
  virtual ~ConverterView() = default;
  virtual void Enable(int id, bool on) = 0;
  virtual bool IsEnabled(int id) const = 0;
  virtual void Check(int id, bool on) = 0;
  virtual std::wstring ItemText(int id) const = 0;
  virtual void SetItemText(int id, const std::wstring& text) = 0;

  virtual int LineCount() const = 0;
  virtual void AddLine(const std::wstring& text) = 0;
  virtual void DeleteLine(int index) = 0;
  virtual void SetTopLine(int index) = 0;
  virtual void ResetList() = 0;
  // While held, lines go into the list without painting it; releasing it repaints the list once.
  virtual void HoldListRedraw(bool hold) = 0;
  virtual void SetProgress(int percent) = 0;
  virtual void Repaint() = 0;

  virtual void StartTimer() = 0;
  virtual void StopTimer() = 0;
  // Runs the task on the window's thread and returns when it has run; any thread may call.
  // False, with the task not run, when the window is gone.
  virtual bool RunOnWindowThread(const std::function<void()>& task) = 0;
  // From the window's thread: runs the task after the messages already waiting for the window.
  virtual void RunLater(std::function<void()> task) = 0;
  virtual void EndDialog(int result) = 0;
};
