// The message display: which node of the converter's message chain was shown last.
#pragma once

#include <cstdint>
#include <functional>

#include "converter/orvina_dll.h"

class MessageCursor {
 public:
  // One timer tick's walk: passes every node linked since the last tick to show, in chain order.
  void ShowNewMessages(const InfoLink* head, const InfoLink* tail, const std::function<void(const char*)>& show);
  // At a job's end, before the chain is freed.
  void Reset();

  const InfoLink* m_pInfoCursor = nullptr;
  bool m_bInfoShown = false;
  int32_t m_nInfoTicks = 0;
};
