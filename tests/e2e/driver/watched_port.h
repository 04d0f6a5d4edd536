// A TCP port on this machine that listens and notes whether anything tried to connect to it:
// the way to show that a program under test reached out, whatever it printed.
#pragma once

#include <cstdint>

namespace e2e {

class WatchedPort {
 public:
  WatchedPort();
  ~WatchedPort();
  WatchedPort(const WatchedPort&) = delete;
  WatchedPort& operator=(const WatchedPort&) = delete;

  // 0 when no port could be opened.
  int Port() const { return m_port; }
  // A connection is waiting to be accepted.
  bool Reached() const;

 private:
  std::uintptr_t m_socket;
  int m_port = 0;
};

}  // namespace e2e
