#include "info_cursor.h"

#include "converter/info_chain.h"

const InfoLink* g_pInfoCursor = nullptr;
bool g_bInfoShown = false;
int32_t g_nInfoTicks = 0;

void ShowNewMessages(const InfoLink* head, const InfoLink* tail, const std::function<void(const char*)>& show) {
  if (!head || !tail) return;
  if (++g_nInfoTicks == 1) g_pInfoCursor = head;
  // The walk may already have passed a node that the library linked before it moved its tail.
  if (g_bInfoShown && (g_pInfoCursor == tail || !NextOf(g_pInfoCursor))) return;
  if (g_bInfoShown) g_pInfoCursor = NextOf(g_pInfoCursor);
  show(g_pInfoCursor->text);
  for (const InfoLink* next = NextOf(g_pInfoCursor); next; next = NextOf(g_pInfoCursor)) {
    g_pInfoCursor = next;
    show(g_pInfoCursor->text);
  }
  g_bInfoShown = true;
}

void ResetInfoCursor() {
  g_nInfoTicks = 0;
  g_bInfoShown = false;
  // The chain is about to be freed; a cursor left on it would dangle.
  g_pInfoCursor = nullptr;
}
