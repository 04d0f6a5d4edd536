// What the main window's rules need from the window: controls by id and the message list.
#pragma once

#include <string>

class IspView {
 public:
  virtual ~IspView() = default;
  virtual void Enable(int id, bool on) = 0;
  virtual bool IsEnabled(int id) const = 0;
  virtual void Check(int id, bool on) = 0;
  virtual bool IsChecked(int id) const = 0;
  virtual void AddLine(const std::wstring& text) = 0;
  virtual void ResetList() = 0;
  virtual void Repaint() = 0;
  // While on, the window asks the system not to end the session: the camera is being programmed.
  virtual void BlockShutdown(bool on) = 0;
};
