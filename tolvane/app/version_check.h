// "Ver. Check": lists the camera's AP, factory and customer firmware versions.
#pragma once

#include "error_text.h"
#include "isp_view.h"
#include "press_state.h"
#include "tolvane/link/camera_driver.h"

inline constexpr wchar_t kApVersionFailedLine[] = L"Get AP Version Failed!";

// Done when all three versions were read.
PressOutcome OnVersionCheck(IspView& view, CameraDriver& driver, ErrorText& errors);
