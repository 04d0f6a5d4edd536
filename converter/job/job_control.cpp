#include "converter/job/job_control.h"

bool JobControl::Begin(JobKind kind, Engine& engine) {
  std::lock_guard lock(m_lock);
  if (m_engine != nullptr) return false;
  m_engine = &engine;
  m_kind = kind;
  return true;
}

void JobControl::End() {
  std::lock_guard lock(m_lock);
  m_engine = nullptr;
}

void JobControl::Stop(JobKind kind) {
  std::lock_guard lock(m_lock);
  const bool reaches = m_kind == kind || (kind == JobKind::Media && m_kind == JobKind::Image);
  if (m_engine == nullptr || !reaches) return;
  // A picture is one frame: the engine would not hear a question before its end.
  if (m_kind == JobKind::Image) {
    m_engine->EndAtOnce();
  } else {
    m_engine->Stop();
  }
}
