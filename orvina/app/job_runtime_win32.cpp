#include <memory>

#include "win32_ports.h"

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

bool Win32JobStarter::Start(std::function<void()> body) {
  // The previous job has told the window it is done, so it no longer waits for the window.
  WaitForLast();
  auto owned = std::make_unique<std::function<void()>>(std::move(body));
  m_thread = CreateThread(nullptr, 0, &RunJobBody, owned.get(), 0, nullptr);
  if (!m_thread) return false;
  owned.release();
  return true;
}
