#include "converter/win32/untied_engines_win32.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

std::mutex g_lock;
std::vector<HANDLE> g_untied;

}  // namespace

UntiedEngine::UntiedEngine(HANDLE process) : m_process(process) {
  if (m_process == nullptr) return;
  std::lock_guard lock(g_lock);
  g_untied.push_back(m_process);
}

UntiedEngine::~UntiedEngine() {
  if (m_process == nullptr) return;
  std::lock_guard lock(g_lock);
  g_untied.erase(std::remove(g_untied.begin(), g_untied.end(), m_process), g_untied.end());
}

void EndUntiedEngines() {
  // At the process's exit the other threads are gone already, one of them perhaps holding the lock.
  std::unique_lock lock(g_lock, std::try_to_lock);
  for (HANDLE process : g_untied) TerminateProcess(process, 1);
}
