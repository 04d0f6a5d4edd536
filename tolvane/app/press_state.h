// One press of "ISP" or "Ver. Check" at a time. While a press runs the window runs no other
// command, shows its buttons and radios disabled, and keeps a close for the end of the press.
#pragma once

#include <functional>

#include "isp_view.h"

class PressState {
 public:
  explicit PressState(IspView& view) : m_view(view) {}

  bool Busy() const { return m_busy; }
  // Runs the press, then settleInput for the input that came meanwhile, still busy and with the
  // controls still disabled. Nothing runs when a press is running already; false then.
  bool Run(const std::function<void()>& press, const std::function<void()>& settleInput);
  // A close asked for during a press; it is kept for the end of the press.
  void AskClose() { m_closeAsked = true; }
  // True once after a press during which a close was asked for.
  bool TakeClose();

 private:
  IspView& m_view;
  bool m_busy = false;
  bool m_closeAsked = false;
};
