// The taskbar button's progress through the shell's taskbar object. The object is made when the
// taskbar says the window's button exists; until then, and where the system has none, the state
// is only kept, and shown once the button comes.
#pragma once

#include <windows.h>

#include <cstdint>

#include "winui/ports/taskbar_progress.h"

struct ITaskbarList3;

namespace winui {

class Win32TaskbarProgress : public TaskbarProgress {
 public:
  Win32TaskbarProgress() = default;
  ~Win32TaskbarProgress() override;
  Win32TaskbarProgress(const Win32TaskbarProgress&) = delete;
  Win32TaskbarProgress& operator=(const Win32TaskbarProgress&) = delete;

  // The window whose button shows the progress; from its WM_INITDIALOG.
  void Attach(HWND window);
  // From the window's procedure: true when the message was the taskbar's "button created",
  // sent again after the taskbar restarts.
  bool OnMessage(UINT message);

  void Hide() override;
  void Normal(std::uint64_t done, std::uint64_t total) override;
  void Error(std::uint64_t done, std::uint64_t total) override;

 private:
  void Show(int state, std::uint64_t done, std::uint64_t total);
  void Apply() const;

  HWND m_window = nullptr;
  ITaskbarList3* m_taskbar = nullptr;
  bool m_comStarted = false;
  int m_state = 0;
  std::uint64_t m_done = 0;
  std::uint64_t m_total = 0;
};

}  // namespace winui
