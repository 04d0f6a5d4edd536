#include "wait.h"

namespace e2e {

bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs, const std::function<bool()>& stillAlive) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (pred()) return true;
    if (stillAlive && !stillAlive()) return pred();
    if (GetTickCount64() >= deadline) return false;
    Sleep(10);
  }
}

}  // namespace e2e
