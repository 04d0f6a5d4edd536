#include "message_cursor.h"

#include "converter/info_link.h"

void MessageCursor::ShowNewMessages(const InfoLink* head, const InfoLink* tail,
                                    const std::function<void(const char*)>& show) {
  if (!head || !tail) return;
  if (++m_nInfoTicks == 1) m_pInfoCursor = head;
  // The walk may already have passed a node that the library linked before it moved its tail.
  if (m_bInfoShown && (m_pInfoCursor == tail || !NextOf(m_pInfoCursor))) return;
  if (m_bInfoShown) m_pInfoCursor = NextOf(m_pInfoCursor);
  show(m_pInfoCursor->text);
  for (const InfoLink* next = NextOf(m_pInfoCursor); next; next = NextOf(m_pInfoCursor)) {
    m_pInfoCursor = next;
    show(m_pInfoCursor->text);
  }
  m_bInfoShown = true;
}

void MessageCursor::Reset() {
  m_nInfoTicks = 0;
  m_bInfoShown = false;
  // The chain is about to be freed; a cursor left on it would dangle.
  m_pInfoCursor = nullptr;
}
