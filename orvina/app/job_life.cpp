/*
 * Holds the steps of a job that depend on its state or on an earlier stop or close; a refused
 * MakeCall or NextFile changes nothing.
 */
#include "job_life.h"

void JobLife::Start(int files) {
  *this = JobLife();
  m_state = JobState::Starting;
  m_file = 1;
  m_files = files;
}

void JobLife::AskClose(int result) {
  if (Holds()) m_closeResult = result;
}

bool JobLife::MakeCall() {
  if (m_state != JobState::Starting || m_stopAsked || Closing()) return false;
  m_state = JobState::Converting;
  return true;
}

bool JobLife::NextFile() {
  if (m_state != JobState::Discarding || LastFile()) return false;
  ++m_file;
  m_state = JobState::Starting;
  return true;
}

bool JobLife::End(int& closeResult) {
  // Both values are read before the reset, which clears them.
  const bool close = Closing();
  closeResult = m_closeResult;
  *this = JobLife();
  return close;
}
