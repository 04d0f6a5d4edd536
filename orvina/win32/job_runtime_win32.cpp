#include "job_runtime_win32.h"

#include <memory>

namespace {

DWORD WINAPI RunJobBody(void* parameter) {
  std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(parameter));
  (*body)();
  return 0;
}

}  // namespace

Win32JobStarter::~Win32JobStarter() { WaitForLast(); }

void Win32JobStarter::WaitForLast() {
  if (!m_thread) return;
  WaitForSingleObject(m_thread, INFINITE);
  CloseHandle(m_thread);
  m_thread = nullptr;
}

bool Win32JobStarter::WaitForEnd(int milliseconds) {
  if (!m_thread) return true;
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    const DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
    // The job thread waits for the window's thread at each of its steps, so its sent tasks run here.
    const DWORD woke = MsgWaitForMultipleObjects(1, &m_thread, FALSE, left, QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke != WAIT_OBJECT_0 + 1) return false;
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

bool Win32JobStarter::Start(std::function<void()> body) {
  // The previous job has told the window it is done, so it no longer waits for the window.
  WaitForLast();
  auto owned = std::make_unique<std::function<void()>>(std::move(body));
  m_thread = CreateThread(nullptr, 0, &RunJobBody, owned.get(), 0, nullptr);
  if (!m_thread) return false;
  owned.release();
  return true;
}
