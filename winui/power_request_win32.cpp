/*
 * Keeps the computer awake through whichever mechanism the system accepts. Acquire first tries a
 * power request object; when that cannot be created, or its system-required type is refused, it
 * falls back to the calling thread's execution state. Either way the caller owns an object whose
 * destructor ends the hold.
 */
#include "power_request_win32.h"

#include <windows.h>

#include <vector>

namespace winui {
namespace {

// A power request object with the request types that the system accepted.
class SystemPowerRequest : public PowerRequest {
 public:
  SystemPowerRequest(HANDLE request, std::vector<POWER_REQUEST_TYPE> types)
      : m_request(request), m_types(std::move(types)) {}
  ~SystemPowerRequest() override {
    // Clears just the types that were set, while the handle is still open.
    for (POWER_REQUEST_TYPE type : m_types) PowerClearRequest(m_request, type);
    CloseHandle(m_request);
  }
  SystemPowerRequest(const SystemPowerRequest&) = delete;
  SystemPowerRequest& operator=(const SystemPowerRequest&) = delete;

 private:
  HANDLE m_request;
  std::vector<POWER_REQUEST_TYPE> m_types;
};

// Where power requests fail: the calling thread's execution state, put back when released.
class ThreadExecutionState : public PowerRequest {
 public:
  explicit ThreadExecutionState(StayAwake what) {
    // ES_CONTINUOUS makes the flags last until the next continuous call; without it the call would
    // only reset the idle timers once.
    SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED |
                            (what == StayAwake::SystemAndDisplay ? ES_DISPLAY_REQUIRED : 0));
  }
  // ES_CONTINUOUS alone drops the flags, but only for the thread that makes the call.
  ~ThreadExecutionState() override { SetThreadExecutionState(ES_CONTINUOUS); }
  ThreadExecutionState(const ThreadExecutionState&) = delete;
  ThreadExecutionState& operator=(const ThreadExecutionState&) = delete;
};

std::unique_ptr<PowerRequest> MakeSystemRequest(const std::wstring& reason, StayAwake what) {
  // The context takes a pointer to non-const text, so the reason is copied into a local string.
  std::wstring text = reason;
  REASON_CONTEXT context = {};
  context.Version = POWER_REQUEST_CONTEXT_VERSION;
  context.Flags = POWER_REQUEST_CONTEXT_SIMPLE_STRING;
  context.Reason.SimpleReasonString = text.data();
  const HANDLE request = PowerCreateRequest(&context);
  if (request == INVALID_HANDLE_VALUE || request == nullptr) return nullptr;
  // Without the system type the object is of no use, so it is closed and null sends Acquire to the
  // fallback.
  if (!PowerSetRequest(request, PowerRequestSystemRequired)) {
    CloseHandle(request);
    return nullptr;
  }
  std::vector<POWER_REQUEST_TYPE> types = {PowerRequestSystemRequired};
  // The display is optional: a refusal keeps the system hold, and the type stays out of the list
  // so that the destructor does not clear it.
  if (what == StayAwake::SystemAndDisplay && PowerSetRequest(request, PowerRequestDisplayRequired))
    types.push_back(PowerRequestDisplayRequired);
  // Windows 8 and later: keeps the work running on a laptop in modern standby; Windows 7 refuses it.
  if (PowerSetRequest(request, PowerRequestExecutionRequired)) types.push_back(PowerRequestExecutionRequired);
  return std::make_unique<SystemPowerRequest>(request, std::move(types));
}

}  // namespace

std::unique_ptr<PowerRequest> Win32PowerRequests::Acquire(const std::wstring& reason, StayAwake what) {
  if (std::unique_ptr<PowerRequest> request = MakeSystemRequest(reason, what)) return request;
  return std::make_unique<ThreadExecutionState>(what);
}

}  // namespace winui
