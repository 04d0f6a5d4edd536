// The engine's output cut into lines as its bytes come, whatever the size of each read: a line
// ends at a line feed or a carriage return (the engine ends its statistics with a carriage return
// alone), and the empty lines between them are dropped.
#pragma once

#include <cstddef>
#include <string>

class LineSplitter {
 public:
  // deliver(line) for each line that the bytes complete.
  template <class Deliver>
  void Add(const char* bytes, std::size_t count, Deliver&& deliver) {
    for (std::size_t i = 0; i < count; ++i) {
      if (bytes[i] == '\n' || bytes[i] == '\r')
        Finish(deliver);
      else
        m_pending += bytes[i];
    }
  }
  // The last line, when the output ended without a line end.
  template <class Deliver>
  void Finish(Deliver&& deliver) {
    if (!m_pending.empty()) deliver(m_pending);
    m_pending.clear();
  }

 private:
  std::string m_pending;
};
