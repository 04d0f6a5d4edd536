// A dialog that runs its own message loop inside a handler still lets other programs' clicks
// reach the window; the hold marks that time, so the window's rules can refuse them.
#pragma once

class ModalHold {
 public:
  explicit ModalHold(bool& held) : m_held(held) { m_held = true; }
  ~ModalHold() { m_held = false; }
  ModalHold(const ModalHold&) = delete;
  ModalHold& operator=(const ModalHold&) = delete;

 private:
  bool& m_held;
};
