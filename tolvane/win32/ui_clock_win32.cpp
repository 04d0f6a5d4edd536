#include <algorithm>

#include "isp_ports_win32.h"

namespace {

// Long waits are cut into slices this long, with a look at the queue between them.
constexpr DWORD kSliceMs = 50;
constexpr int kMaxPaintsPerLook = 64;

void KeepPainted() {
  MSG msg;
  // Peeking without removing is what the system counts as the queue being looked at.
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  for (int i = 0; i < kMaxPaintsPerLook && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT); ++i)
    DispatchMessageW(&msg);
}

LONGLONG Now() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

}  // namespace

void UiClock::Sleep(std::uint32_t milliseconds) {
  KeepPainted();
  // Short pauses stay one plain sleep, so the chunk gaps keep their length.
  if (milliseconds <= kSliceMs) {
    ::Sleep(milliseconds);
    return;
  }
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  const LONGLONG end = Now() + frequency.QuadPart * milliseconds / 1000;
  for (LONGLONG now = Now(); now < end; now = Now()) {
    const LONGLONG leftMs = (end - now) * 1000 / frequency.QuadPart + 1;
    ::Sleep(static_cast<DWORD>(std::min<LONGLONG>(leftMs, kSliceMs)));
    KeepPainted();
  }
}
