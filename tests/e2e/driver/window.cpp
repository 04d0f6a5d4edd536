/*
 * Finds dialogs by enumerating the top-level windows, then reads and drives their controls with
 * window messages. Reads go through Send, which limits the wait, so a hung program costs a test
 * some seconds rather than blocking it. Clicks and commands can also be posted, which returns
 * before the other program has handled them.
 */
#include "window.h"

#include <commctrl.h>

#include <algorithm>

namespace e2e {
namespace {

constexpr UINT kSendTimeoutMs = 5000;

// Returns -1 when the window is gone, hung or too slow. List and combo boxes report their own
// errors with -1 too, so callers treat both alike.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result)) return -1;
  return static_cast<LRESULT>(result);
}

// A null owner, a zero pid or an empty caption switches that filter off.
struct EnumState {
  HWND owner;
  DWORD pid;
  std::wstring caption;
  std::vector<HWND> found;
};

// Returns TRUE for a window that does not match as well, since FALSE would end the enumeration.
BOOL CALLBACK CollectDialogs(HWND window, LPARAM param) {
  auto* state = reinterpret_cast<EnumState*>(param);
  if (!IsWindowVisible(window) || ClassName(window) != L"#32770") return TRUE;
  if (state->owner && GetWindow(window, GW_OWNER) != state->owner) return TRUE;
  if (state->pid) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != state->pid) return TRUE;
  }
  // Asked last, because reading the caption needs an answer from the other program.
  if (!state->caption.empty() && Text(window) != state->caption) return TRUE;
  state->found.push_back(window);
  return TRUE;
}

}  // namespace

std::wstring ClassName(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::wstring Text(HWND window) {
  const LRESULT length = Send(window, WM_GETTEXTLENGTH);
  if (length <= 0) return {};
  // One more than the length, for the terminating null that WM_GETTEXT writes; the resize below
  // drops it again.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied = Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

std::wstring ItemText(HWND dialog, int id) { return Text(GetDlgItem(dialog, id)); }

bool IsEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

bool IsChecked(HWND dialog, int id) { return Send(GetDlgItem(dialog, id), BM_GETCHECK) == BST_CHECKED; }

namespace {

// Far longer than any line of our programs: an item that changes between the length query and
// the fetch (the program may be refilling the list) still cannot overrun the buffer.
constexpr std::size_t kItemCapacity = 4096;

// List and combo boxes differ just in their message numbers, so one loop serves both. A failed
// count of -1 gives no lines, and a failure halfway returns the lines read so far.
std::vector<std::wstring> Items(HWND control, UINT countMessage, UINT lengthMessage, UINT textMessage) {
  std::vector<std::wstring> lines;
  std::vector<wchar_t> item(kItemCapacity, L'\0');
  const LRESULT count = Send(control, countMessage);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = Send(control, lengthMessage, static_cast<WPARAM>(i));
    // An item that would not fit with its terminating null is not fetched.
    if (length < 0 || static_cast<std::size_t>(length) >= kItemCapacity) break;
    const LRESULT copied = Send(control, textMessage, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
    if (copied < 0) break;
    lines.emplace_back(item.data(), std::min(static_cast<std::size_t>(copied), kItemCapacity - 1));
  }
  return lines;
}

}  // namespace

std::vector<std::wstring> ListLines(HWND dialog, int listId) {
  return Items(GetDlgItem(dialog, listId), LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::vector<std::wstring> ComboLines(HWND dialog, int comboId) {
  return Items(GetDlgItem(dialog, comboId), CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

int ListSelection(HWND dialog, int listId) { return static_cast<int>(Send(GetDlgItem(dialog, listId), LB_GETCURSEL)); }

// The system carries no pointers to another process for messages from WM_USER up; this one needs
// none, as the position is the result itself.
int ProgressPos(HWND dialog, int progressId) { return static_cast<int>(Send(GetDlgItem(dialog, progressId), PBM_GETPOS)); }

bool Click(HWND dialog, int id) {
  DWORD_PTR result = 0;
  // Success means the message was handled in time, not that the click had the wished effect.
  return SendMessageTimeoutW(GetDlgItem(dialog, id), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result) != 0;
}

void PostClick(HWND dialog, int id) { PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void PostCommand(HWND dialog, int id, int code) {
  // The same message a control sends its parent: id and notification code in wParam, its handle in
  // lParam.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void PostSysCommand(HWND dialog, WPARAM command) { PostMessageW(dialog, WM_SYSCOMMAND, command, 0); }

bool SetItemText(HWND dialog, int id, const std::wstring& text) {
  return Send(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) == TRUE;
}

std::vector<HWND> OwnedDialogs(HWND owner) {
  EnumState state{owner, 0, {}, {}};
  EnumWindows(&CollectDialogs, reinterpret_cast<LPARAM>(&state));
  return state.found;
}

std::vector<HWND> ProcessDialogs(DWORD pid, const std::wstring& caption) {
  EnumState state{nullptr, pid, caption, {}};
  EnumWindows(&CollectDialogs, reinterpret_cast<LPARAM>(&state));
  return state.found;
}

}  // namespace e2e

namespace e2e {

bool ChooseInFileDialog(HWND fileDialog, const std::wstring& path) {
  constexpr int kFileNameBox = 1148;  // cmb13: the file name combo box and its edit field
  // The button is pressed only when the box took the path, so the dialog is not confirmed with
  // another name.
  return SetItemText(fileDialog, kFileNameBox, path) && Click(fileDialog, IDOK);
}

}  // namespace e2e
