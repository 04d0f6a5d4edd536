// "Ver. Check": lists the camera's AP, factory and customer firmware versions.
#pragma once

#include "press_state.h"
#include "tolvane/link/camera_driver.h"
#include "tolvane/ports/error_text.h"
#include "tolvane/ports/isp_view.h"

inline constexpr wchar_t kApVersionFailedLine[] = L"Get AP Version Failed!";

// Done when all three versions were read.
PressOutcome OnVersionCheck(IspView& view, CameraDriver& driver, ErrorText& errors);
