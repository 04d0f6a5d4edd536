// "Ver. Check": lists the camera's AP, factory and customer firmware versions.
#pragma once

#include "isp_view.h"
#include "tolvane/link/camera_driver.h"

inline constexpr wchar_t kApVersionFailedLine[] = L"Get AP Version Failed!";

void OnVersionCheck(IspView& view, CameraDriver& driver);
