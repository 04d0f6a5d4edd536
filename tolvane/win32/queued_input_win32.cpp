#include "isp_ports_win32.h"

namespace {

struct MessageRange {
  UINT first;
  UINT last;
};

constexpr MessageRange kInput[] = {
    {WM_KEYFIRST, WM_KEYLAST},     {WM_MOUSEFIRST, WM_MOUSELAST}, {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK},
    {WM_COMMAND, WM_SYSCOMMAND}, {BM_CLICK, BM_CLICK},
};

bool AsksToClose(const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN: return msg.wParam == VK_ESCAPE;
    case WM_SYSKEYDOWN: return msg.wParam == VK_F4;
    case WM_NCLBUTTONDOWN: return msg.wParam == HTCLOSE;
    case WM_COMMAND: return LOWORD(msg.wParam) == IDCANCEL;
    case WM_SYSCOMMAND: return (msg.wParam & 0xFFF0) == SC_CLOSE;
    default: return false;
  }
}

}  // namespace

bool DropQueuedInput() {
  bool close = false;
  MSG msg;
  for (const MessageRange& range : kInput)
    while (PeekMessageW(&msg, nullptr, range.first, range.last, PM_REMOVE)) close = AsksToClose(msg) || close;
  return close;
}
