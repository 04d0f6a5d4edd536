/*
 * Declares the application object whose start-up hook shows the main window.
 */
#pragma once

#include "winui/application.h"

class CConverterApp : public winui::Application {
 public:
  void InitInstance() override;
};
