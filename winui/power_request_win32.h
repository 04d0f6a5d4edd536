// Power requests of the system, or the window thread's execution state where they are missing.
#pragma once

#include "winui/ports/power_request.h"

namespace winui {

class Win32PowerRequests : public PowerRequests {
 public:
  std::unique_ptr<PowerRequest> Acquire(const std::wstring& reason, StayAwake what) override;
};

}  // namespace winui
