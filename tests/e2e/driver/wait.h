// Polling with a deadline: every wait in the end-to-end tests goes through here.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace e2e {

inline constexpr DWORD kDefaultTimeoutMs = 10000;

// Polls every pollMs until pred holds or the timeout passes; also gives up when stillAlive
// turns false, so a crashed program does not cost the whole timeout.
bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs = kDefaultTimeoutMs,
             const std::function<bool()>& stillAlive = {}, DWORD pollMs = 10);

}  // namespace e2e
