/*
 * Asks a condition again and again, sleeping in between, until it holds, time runs out or the
 * watched program ends.
 */
#include "wait.h"

namespace e2e {

bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs, const std::function<bool()>& stillAlive, DWORD pollMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (pred()) return true;
    // The condition may have come true just before the program ended, so it is asked once more.
    if (stillAlive && !stillAlive()) return pred();
    if (GetTickCount64() >= deadline) return false;
    Sleep(pollMs);
  }
}

}  // namespace e2e
