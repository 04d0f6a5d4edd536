// The library's message chain. One or more writers append; the front end's thread walks it
// concurrently without a lock, so a node is complete before it is linked, and the link to it is
// published before the tail that names it.
#pragma once

#include "converter/info_link.h"

#include <atomic>
#include <mutex>
#include <string_view>

class InfoChain {
 public:
  InfoChain() = default;
  ~InfoChain() { Clear(); }
  InfoChain(const InfoChain&) = delete;
  InfoChain& operator=(const InfoChain&) = delete;

  void Append(std::string_view text);
  InfoLink* Head() const { return m_head.load(std::memory_order_acquire); }
  InfoLink* Tail() const { return m_tail.load(std::memory_order_acquire); }
  // Head and tail read null before any node is freed.
  void Clear();

 private:
  std::mutex m_writers;
  std::atomic<InfoLink*> m_head{nullptr};
  std::atomic<InfoLink*> m_tail{nullptr};
};
