/*
 * Runs modal dialogs from resource templates. DoModal passes the object's address as the creation
 * parameter; DialogProc stores it in the window and hands messages to HandleMessage, which calls
 * the virtual handlers. A task from another thread arrives as a sent message, so its sender waits,
 * while a task deferred by the dialog's own thread is queued with one posted message to run it.
 * The window handle is set at WM_INITDIALOG and cleared at WM_NCDESTROY, which bounds the time in
 * which tasks are accepted.
 */
#include "dialog.h"

#include <exception>
#include <string>

#include "application.h"

namespace winui {
namespace {

// A task from another thread; lParam points at the std::function to run.
constexpr UINT kRunTaskMessage = WM_APP + 0x3F0;
// The next of the tasks the dialog's own thread left for later.
constexpr UINT kRunLaterMessage = WM_APP + 0x3F1;

// Falls back to the executable's own module when no program object exists.
HINSTANCE Instance() {
  Application* app = Application::Current();
  return app ? app->Instance() : GetModuleHandleW(nullptr);
}

}  // namespace

INT_PTR Dialog::DoModal() { return DoModal(m_parent); }

INT_PTR Dialog::DoModal(HWND owner) {
  return DialogBoxParamW(Instance(), MAKEINTRESOURCEW(m_templateId), owner, &Dialog::DialogProc,
                         reinterpret_cast<LPARAM>(this));
}

bool Dialog::RunOnDialogThread(const std::function<void()>& task) const {
  const HWND window = Handle();
  if (!window) return false;
  if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
    task();
    return true;
  }
  // A dialog's send returns its DWLP_MSGRESULT, which the handler sets to TRUE; a window
  // destroyed meanwhile makes the send fail with 0 at once.
  return SendMessageW(window, kRunTaskMessage, 0, reinterpret_cast<LPARAM>(&task)) == TRUE;
}

void Dialog::RunLater(std::function<void()> task) {
  m_later.push_back(std::move(task));
  // Each queued task needs its own message; when posting fails, the task just added is taken back
  // so that the two stay matched.
  if (!PostMessageW(Handle(), kRunLaterMessage, 0, 0)) m_later.pop_back();
}

BOOL Dialog::OnInitDialog() {
  DoDataExchange();
  return TRUE;
}

bool Dialog::OnCommand(WORD id, WORD code) {
  // BN_CLICKED is 0, which is also the code that Enter and Esc carry when the dialog manager turns
  // them into IDOK and IDCANCEL.
  if (code != BN_CLICKED) return false;
  if (id == IDOK) {
    OnOK();
    return true;
  }
  if (id == IDCANCEL) {
    OnCancel();
    return true;
  }
  return false;
}

void Dialog::AppendSystemMenuItem(UINT stringId, UINT command) const {
  wchar_t text[256] = {};
  if (LoadStringW(Instance(), stringId, text, 256) <= 0) return;
  // FALSE asks for this window's own copy of the system menu, so the appended items appear in no
  // other window.
  HMENU menu = GetSystemMenu(Handle(), FALSE);
  if (!menu) return;
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, command, text);
}

void Dialog::SetIcon(HICON icon) const {
  SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

bool Dialog::PaintMinimisedIcon(HICON icon) const {
  const HWND window = Handle();
  // Returning before BeginPaint leaves the update region intact for the system's default painting.
  if (!IsIconic(window)) return false;
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  SendMessageW(window, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  RECT client;
  GetClientRect(window, &client);
  // The added 1 rounds an odd gap up: a client 37 wide and an icon 32 wide give (5 + 1) / 2 = 3.
  const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
  DrawIcon(dc, x, y, icon);
  EndPaint(window, &paint);
  return true;
}

INT_PTR Dialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_COMMAND:
      return OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_SYSCOMMAND:
      return OnSysCommand(wParam) ? TRUE : FALSE;
    case WM_PAINT:
      return OnPaint() ? TRUE : FALSE;
    case WM_QUERYDRAGICON:
      // WM_QUERYDRAGICON is among the messages whose result a dialog procedure returns directly,
      // without DWLP_MSGRESULT.
      return reinterpret_cast<INT_PTR>(OnQueryDragIcon());
    case WM_TIMER:
      OnTimer(wParam);
      return FALSE;
    case WM_NCDESTROY:
      // The window's last message: from here on Handle() is null and RunOnDialogThread refuses
      // tasks.
      m_hWnd = nullptr;
      return FALSE;
    case kRunTaskMessage:
      (*reinterpret_cast<const std::function<void()>*>(lParam))();
      // Set after the task, because messages handled while it runs can write the same slot.
      SetWindowLongPtrW(Handle(), DWLP_MSGRESULT, TRUE);
      return TRUE;
    case kRunLaterMessage: {
      if (m_later.empty()) return TRUE;
      // The task leaves the queue before it runs, so if it opens a nested message loop, the next
      // message finds the next task and not this one again.
      const std::function<void()> task = std::move(m_later.front());
      m_later.pop_front();
      task();
      return TRUE;
    }
    default: {
      INT_PTR result = FALSE;
      return OnMessage(message, wParam, lParam, result) ? result : FALSE;
    }
  }
}

INT_PTR CALLBACK Dialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    // Stored before the message is dispatched, so that OnInitDialog can already use Handle().
    reinterpret_cast<Dialog*>(lParam)->m_hWnd = window;
  }
  auto* self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
  // Some messages, such as WM_SETFONT, come before WM_INITDIALOG, while the slot is still empty.
  if (!self) return FALSE;
  // No C++ exception may unwind through the system's window code.
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (const std::exception& e) {
    std::string what = e.what();
    OutputDebugStringA(("unhandled exception in dialog: " + what + "\n").c_str());
  } catch (...) {
    OutputDebugStringA("unhandled exception in dialog\n");
  }
  return FALSE;
}

}  // namespace winui
