// Modal dialog from a resource template, with a table from (control id, notification) to handler.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>

namespace winui {

template <class D>
struct CommandRoute {
  WORD id;
  WORD code;
  void (D::*handler)();
};

class Dialog {
 public:
  explicit Dialog(UINT templateId, HWND parent = nullptr) : m_templateId(templateId), m_parent(parent) {}
  virtual ~Dialog() = default;
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  INT_PTR DoModal();
  // For a dialog object that outlives its windows and is shown with a different owner each time.
  INT_PTR DoModal(HWND owner);
  HWND Handle() const { return m_hWnd.load(); }
  void EndDialog(INT_PTR result) const { ::EndDialog(Handle(), result); }
  // Runs the task on the dialog's own thread and returns when it is done; any thread may call.
  // False, with the task not run, when the dialog's window is gone.
  bool RunOnDialogThread(const std::function<void()>& task) const;
  // From the dialog's own thread: runs the task after the messages already waiting for the
  // dialog, so nothing it does happens inside the handler that asks for it.
  void RunLater(std::function<void()> task);

 protected:
  // Binds the control members; called by the default OnInitDialog.
  virtual void DoDataExchange() {}
  virtual BOOL OnInitDialog();
  // Default routing: IDOK and IDCANCEL end the dialog. True when the command was handled.
  virtual bool OnCommand(WORD id, WORD code);
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  // True when handled; otherwise the system's default handling follows.
  virtual bool OnSysCommand(WPARAM) { return false; }
  virtual bool OnPaint() { return false; }
  virtual HICON OnQueryDragIcon() { return nullptr; }
  virtual void OnTimer(UINT_PTR) {}
  // Any other message; true when handled, with the dialog procedure's result.
  virtual bool OnMessage(UINT, WPARAM, LPARAM, INT_PTR&) { return false; }

  template <class D, std::size_t N>
  static bool Route(D* self, const CommandRoute<D> (&table)[N], WORD id, WORD code) {
    for (const CommandRoute<D>& route : table) {
      if (route.id == id && route.code == code) {
        (self->*route.handler)();
        return true;
      }
    }
    return false;
  }

  // Appends a separator and the string resource as a system-menu item, unless the string is empty.
  void AppendSystemMenuItem(UINT stringId, UINT command) const;
  void SetIcon(HICON icon) const;
  // Draws the icon centred while the window is minimised; false when it is not.
  bool PaintMinimisedIcon(HICON icon) const;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  UINT m_templateId;
  HWND m_parent;
  // Read by worker threads while the dialog's thread creates and destroys the window.
  std::atomic<HWND> m_hWnd{nullptr};
  // The dialog's thread only.
  std::deque<std::function<void()>> m_later;
};

}  // namespace winui
