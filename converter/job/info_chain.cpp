/*
 * Builds each message node in full before taking the writers' lock and links it in at the end;
 * Clear detaches the whole chain under that lock and frees the nodes after releasing it.
 */
#include "converter/job/info_chain.h"

#include <cstring>

void InfoChain::Append(std::string_view text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  auto* node = new InfoLink{copy, nullptr};

  std::lock_guard lock(m_writers);
  // Relaxed is enough: the tail changes only under this lock, which already orders one writer
  // after another.
  InfoLink* tail = m_tail.load(std::memory_order_relaxed);
  if (tail == nullptr)
    m_head.store(node, std::memory_order_release);
  else
    std::atomic_ref<InfoLink*>(tail->next).store(node, std::memory_order_release);
  m_tail.store(node, std::memory_order_release);
}

void InfoChain::Clear() {
  InfoLink* node = nullptr;
  {
    std::lock_guard lock(m_writers);
    m_tail.store(nullptr, std::memory_order_release);
    node = m_head.exchange(nullptr, std::memory_order_acq_rel);
  }
  while (node != nullptr) {
    InfoLink* next = node->next;
    delete[] node->text;
    delete node;
    node = next;
  }
}
