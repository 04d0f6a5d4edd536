#pragma once

#include "orvina/window/resource.h"
#include "winui/dialog.h"

// OK, Escape and the close box end it; nothing else to handle.
class CAboutDlg : public winui::Dialog {
 public:
  explicit CAboutDlg(HWND parent) : Dialog(IDD_ABOUTBOX, parent) {}
};
