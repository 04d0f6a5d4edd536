/*
 * Reads a list box item by item while its owner may be changing it. Each message has a time limit,
 * and the first failure ends the reading, so the result can be shorter than the list but never
 * hangs the test.
 */
#include "changing_list.h"

#include <algorithm>

namespace e2e {
namespace {

constexpr UINT kSendTimeoutMs = 5000;
// Tolvane formats every list line into a 256-byte buffer; this leaves plenty to spare.
constexpr std::size_t kItemCapacity = 4096;

LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  // A timeout gives -1, the same value as LB_ERR, so callers test for one kind of failure.
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result)) return -1;
  return static_cast<LRESULT>(result);
}

}  // namespace

std::vector<std::wstring> ChangingListLines(HWND dialog, int listId) {
  HWND list = GetDlgItem(dialog, listId);
  std::vector<std::wstring> lines;
  std::vector<wchar_t> item(kItemCapacity, L'\0');
  const LRESULT count = Send(list, LB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = Send(list, LB_GETTEXTLEN, static_cast<WPARAM>(i));
    // The length leaves out the closing null, so 4095 is the longest that fits.
    if (length < 0 || static_cast<std::size_t>(length) >= kItemCapacity) break;
    const LRESULT copied = Send(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
    if (copied < 0) break;
    lines.emplace_back(item.data(), std::min(static_cast<std::size_t>(copied), kItemCapacity - 1));
  }
  return lines;
}

}  // namespace e2e
