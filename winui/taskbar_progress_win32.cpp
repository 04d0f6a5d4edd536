/*
 * Show stores the state before Apply tries to draw it, so a call made too early is not lost.
 * OnMessage makes the shell object and then calls Apply to draw what was stored. Attach has to
 * come first, since Apply does nothing without a window.
 */
#include "taskbar_progress_win32.h"

#include <shobjidl.h>

namespace winui {
namespace {

UINT ButtonCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarButtonCreated");
  return message;
}

}  // namespace

Win32TaskbarProgress::~Win32TaskbarProgress() {
  // The object goes before COM is shut down on this thread, as releasing it needs COM.
  if (m_taskbar) m_taskbar->Release();
  if (m_comStarted) CoUninitialize();
}

void Win32TaskbarProgress::Attach(HWND window) {
  m_window = window;
  // An elevated window gets the message from the taskbar, which runs with lower rights, only so.
  ChangeWindowMessageFilterEx(window, ButtonCreatedMessage(), MSGFLT_ALLOW, nullptr);
}

bool Win32TaskbarProgress::OnMessage(UINT message) {
  // Registration returns 0 on failure, which would otherwise match WM_NULL.
  if (message != ButtonCreatedMessage() || message == 0) return false;
  if (!m_comStarted) {
    const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE, COM already started here, counts too: it also needs its CoUninitialize.
    m_comStarted = SUCCEEDED(started);
  }
  if (m_taskbar) {
    m_taskbar->Release();
    m_taskbar = nullptr;
  }
  ITaskbarList3* taskbar = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                 reinterpret_cast<void**>(&taskbar)))) {
    if (SUCCEEDED(taskbar->HrInit())) m_taskbar = taskbar;
    else taskbar->Release();
  }
  Apply();
  return true;
}

void Win32TaskbarProgress::Hide() { Show(TBPF_NOPROGRESS, 0, 0); }

void Win32TaskbarProgress::Normal(std::uint64_t done, std::uint64_t total) { Show(TBPF_NORMAL, done, total); }

void Win32TaskbarProgress::Error(std::uint64_t done, std::uint64_t total) { Show(TBPF_ERROR, done, total); }

void Win32TaskbarProgress::Show(int state, std::uint64_t done, std::uint64_t total) {
  m_state = state;
  m_done = done;
  m_total = total;
  Apply();
}

void Win32TaskbarProgress::Apply() const {
  if (!m_taskbar || !m_window) return;
  m_taskbar->SetProgressState(m_window, static_cast<TBPFLAG>(m_state));
  // With a total of 0 only the state is set; Error(3, 10) fills 30%.
  if (m_state != TBPF_NOPROGRESS && m_total > 0) m_taskbar->SetProgressValue(m_window, m_done, m_total);
}

}  // namespace winui
