/*
 * Gives the application its instance handle before InitInstance; returns 1 without an application.
 */
#include <windows.h>

#include "application.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  winui::Application* app = winui::Application::Current();
  if (!app) return 1;
  app->AttachInstance(instance);
  app->InitInstance();
  return 0;
}
