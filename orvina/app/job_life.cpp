#include "job_life.h"

void JobLife::Start() {
  *this = JobLife();
  m_phase = JobPhase::Running;
  m_timerRuns = true;
}

void JobLife::AskClose(int result) {
  if (!Holds()) return;
  m_phase = JobPhase::Closing;
  m_closeResult = result;
}

bool JobLife::MakeCall() {
  if (m_phase != JobPhase::Running || m_stopAsked) return false;
  m_call = Call::Made;
  return true;
}

void JobLife::CallReturned() {
  m_call = Call::Returned;
  if (m_phase == JobPhase::Running) m_phase = JobPhase::Ending;
}

bool JobLife::End(int& closeResult) {
  const bool close = m_phase == JobPhase::Closing;
  closeResult = m_closeResult;
  *this = JobLife();
  return close;
}
