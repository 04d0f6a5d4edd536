// Non-owning wrappers for the controls of a dialog, attached by id.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace winui {

// Holds a window handle and nothing else, so copies refer to the same control. The handle is null
// until Attach has run.
class Control {
 public:
  // GetDlgItem gives null when the dialog has no control with this id. Attach again whenever the
  // dialog's window is created anew, since the old handle dies with it.
  void Attach(HWND dialog, int id) { m_hWnd = GetDlgItem(dialog, id); }
  HWND Handle() const { return m_hWnd; }
  void Enable(bool on) const { EnableWindow(m_hWnd, on ? TRUE : FALSE); }
  bool IsEnabled() const { return IsWindowEnabled(m_hWnd) != FALSE; }
  // Off: changes are not painted; on again: the control is invalidated whole, frame included.
  void SetRedraw(bool on) const {
    Send(WM_SETREDRAW, on ? TRUE : FALSE);
    // Turning WM_SETREDRAW back on does not repaint what changed meanwhile, so the control is
    // invalidated here.
    if (on) RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
  }
  void SetText(const std::wstring& text) const { SetWindowTextW(m_hWnd, text.c_str()); }
  std::wstring Text() const {
    // The reported length leaves out the terminating null, hence the extra character: "abc" gets a
    // buffer of 4 and the resize below leaves 3. The reported length may also be too large, so the
    // count actually copied decides.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(m_hWnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(m_hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
  }

 protected:
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageW(m_hWnd, message, wParam, lParam);
  }

 private:
  HWND m_hWnd = nullptr;
};

class Button : public Control {
 public:
  void SetCheck(bool on) const { Send(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED); }
  bool IsChecked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
};

class ListBox : public Control {
 public:
  // Returns the new item's index, which in a sorted list need not be the last, or a negative value
  // on failure.
  int AddString(const std::wstring& text) const {
    return static_cast<int>(Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  }
  void ResetContent() const { Send(LB_RESETCONTENT); }
  int Count() const { return static_cast<int>(Send(LB_GETCOUNT)); }
  void DeleteString(int index) const { Send(LB_DELETESTRING, static_cast<WPARAM>(index)); }
  void SetTopIndex(int index) const { Send(LB_SETTOPINDEX, static_cast<WPARAM>(index)); }
  // LB_ERR, which is -1, when a single-selection list has no selection.
  int CurSel() const { return static_cast<int>(Send(LB_GETCURSEL)); }
  std::wstring ItemText(int index) const {
    const LRESULT length = Send(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    // An index outside the list ends here with an empty string.
    if (length == LB_ERR) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()))));
    return text;
  }
};

class ComboBox : public Control {
 public:
  int AddString(const std::wstring& text) const {
    return static_cast<int>(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  }
  void SetCurSel(int index) const { Send(CB_SETCURSEL, static_cast<WPARAM>(index)); }
  int Count() const { return static_cast<int>(Send(CB_GETCOUNT)); }
};

class Edit : public Control {};

class ProgressBar : public Control {
 public:
  // The control clamps a position outside its range to the nearer limit.
  void SetPos(int position) const { Send(PBM_SETPOS, static_cast<WPARAM>(position)); }
};

}  // namespace winui
