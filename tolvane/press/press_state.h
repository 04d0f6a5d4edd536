// One press of "ISP" or "Ver. Check" at a time. While a press runs the window runs no other
// command, shows its buttons and radios disabled, and keeps a close for the end of the press.
// Neither the system nor the display sleeps meanwhile, and the taskbar button shows the press:
// running, then nothing when it ended well or was given up, red when it failed.
#pragma once

#include <cstdint>
#include <functional>

#include "tolvane/ports/isp_view.h"
#include "winui/ports/power_request.h"
#include "winui/ports/taskbar_progress.h"

enum class PressOutcome { Done, Failed, Withdrawn };

inline constexpr wchar_t kPressPowerReason[] = L"Programming the camera's firmware";

class PressState {
 public:
  PressState(IspView& view, winui::PowerRequests& power, winui::TaskbarProgress& taskbar)
      : m_view(view), m_power(power), m_taskbar(taskbar) {}

  bool Busy() const { return m_busy; }
  // Runs the press, then settleInput for the input that came meanwhile, still busy and with the
  // controls still disabled. Nothing runs when a press is running already; false then. A press
  // that throws counts as failed.
  bool Run(const std::function<PressOutcome()>& press, const std::function<void()>& settleInput);
  // How many of a transfer's blocks have reached the camera, during the press.
  void ShowProgress(std::uint32_t sent, std::uint32_t blocks);
  // A close asked for during a press; it is kept for the end of the press.
  void AskClose() { m_closeAsked = true; }
  // True once after a press during which a close was asked for.
  bool TakeClose();

 private:
  void ShowOutcome(PressOutcome outcome);

  IspView& m_view;
  winui::PowerRequests& m_power;
  winui::TaskbarProgress& m_taskbar;
  std::uint32_t m_sent = 0;
  std::uint32_t m_blocks = 0;
  bool m_busy = false;
  bool m_closeAsked = false;
};
