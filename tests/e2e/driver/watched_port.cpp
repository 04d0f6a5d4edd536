/*
 * Listens on a loopback port the system picks, and tells without waiting whether a connection is
 * queued there. Nothing here accepts one.
 */
#include "watched_port.h"

#include <winsock2.h>

namespace e2e {

WatchedPort::WatchedPort() : m_socket(INVALID_SOCKET) {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return;
  const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (listener == INVALID_SOCKET) return;
  m_socket = listener;
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  // The port stays 0 in the address, which lets the system choose a free one; getsockname then
  // tells which.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof(address);
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 4) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    return;
  m_port = ntohs(address.sin_port);
}

WatchedPort::~WatchedPort() {
  if (m_socket != INVALID_SOCKET) closesocket(m_socket);
  WSACleanup();
}

bool WatchedPort::Reached() const {
  if (m_socket == INVALID_SOCKET) return false;
  // A listening socket counts as readable when a connection is pending, and the zero timeout makes
  // select return at once.
  fd_set pending;
  FD_ZERO(&pending);
  FD_SET(m_socket, &pending);
  timeval now = {0, 0};
  return select(0, &pending, nullptr, nullptr, &now) > 0;
}

}  // namespace e2e
