#pragma once

#include "tolvane/window/resource.h"
#include "winui/dialog.h"

// OK and Cancel close it; nothing else to handle.
class CAboutDialog : public winui::Dialog {
 public:
  explicit CAboutDialog(HWND parent) : Dialog(IDD_ABOUTBOX, parent) {}
};
