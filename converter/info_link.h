// How a reader walks the library's message chain while the library may still be appending to it.
#pragma once

#include "converter/orvina_dll.h"

#include <atomic>

// How a reader follows a node's link while a writer may be setting it. The nodes themselves are
// never const; readers only hold them through const pointers.
inline InfoLink* NextOf(const InfoLink* node) {
  return std::atomic_ref<InfoLink*>(const_cast<InfoLink*&>(node->next)).load(std::memory_order_acquire);
}
