#pragma once

#include "winui/dialog.h"
#include "resource.h"

// OK and Cancel close it; nothing else to handle.
class CAboutDialog : public winui::Dialog {
 public:
  explicit CAboutDialog(HWND parent) : Dialog(IDD_ABOUTBOX, parent) {}
};
