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
// What the system shows while the window keeps the session from ending during a transfer.
inline constexpr wchar_t kShutdownBlockReason[] = L"Programming the camera's firmware. Do not disconnect or shut down.";

// The system's ids of the commands a press answers for (IDCANCEL, SC_SIZE, SC_MOVE).
inline constexpr int kCancelCommand = 2;
inline constexpr std::uintptr_t kSizeSystemCommand = 0xF000;
inline constexpr std::uintptr_t kMoveSystemCommand = 0xF010;

// A system command without its low four bits, which the system keeps for itself: a drag on the
// caption asks for the move with HTCAPTION there.
inline std::uintptr_t SystemCommandKind(std::uintptr_t command) { return command & 0xFFF0; }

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
  // The window's close (the close box, Alt+F4, another program's close): during a press it is
  // kept for the press's end. True when a press kept it so.
  bool KeepsClose();
  // During a press no handler runs, whoever sent the command: a cancel is a close for the press's
  // end, anything else is dropped. True when a press took the command so.
  bool TakesCommand(int id);
  // The system's move and size loops, and the About box's own loop, would run in place of the
  // press's paced waits until they end, stalling the camera's stream: a press refuses them.
  bool RefusesSystemCommand(std::uintptr_t command) const;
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
