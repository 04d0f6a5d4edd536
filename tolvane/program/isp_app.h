#pragma once

#include "winui/application.h"

class CIspApp : public winui::Application {
 public:
  void InitInstance() override;
};
