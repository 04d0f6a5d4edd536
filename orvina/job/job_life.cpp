/*
 * Moves a job through its states: a step asked for in the wrong state returns false and changes
 * nothing, and each return to Idle resets all fields at once.
 */
#include "job_life.h"

int JobLife::Percent(int filePercent) const {
  if (!Holds()) return 0;
  // File 3 of 4 at 50 percent gives (200 + 50) / 4 = 62, rounded down.
  return ((m_file - 1) * 100 + filePercent) / m_files;
}

bool JobLife::Start(int files) {
  if (m_state != JobState::Idle || files < 1) return false;
  *this = JobLife();
  m_state = JobState::WaitingForCall;
  m_file = 1;
  m_files = files;
  return true;
}

void JobLife::AskClose(int result) {
  // A later close replaces the result of an earlier one.
  if (Holds()) m_closeResult = result;
}

bool JobLife::MakeCall() {
  if (m_state != JobState::WaitingForCall || m_stopAsked || Closing()) return false;
  m_state = JobState::Polling;
  m_called = true;
  return true;
}

bool JobLife::CallReturned() {
  // Without this case a job stopped before its call would stay in WaitingForCall and never reach
  // End.
  const bool noCall = m_state == JobState::WaitingForCall && (m_stopAsked || Closing());
  if (m_state != JobState::Polling && !noCall) return false;
  m_state = JobState::ShowingLast;
  return true;
}

bool JobLife::TimerStopped() {
  if (m_state != JobState::ShowingLast) return false;
  m_state = JobState::TimerOff;
  return true;
}

bool JobLife::NextFile() {
  if (m_state != JobState::TimerOff || LastFile()) return false;
  ++m_file;
  m_called = false;
  m_state = JobState::WaitingForCall;
  return true;
}

bool JobLife::End(int& closeResult) {
  if (m_state != JobState::TimerOff) return false;
  const bool close = Closing();
  // Read before the reset below clears it.
  closeResult = m_closeResult;
  *this = JobLife();
  return close;
}

bool JobLife::Abandon() {
  if (m_state != JobState::WaitingForCall || m_file != 1) return false;
  *this = JobLife();
  return true;
}
