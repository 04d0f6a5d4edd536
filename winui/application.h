// The program object: one static instance per program, started by the layer's wWinMain.
#pragma once

#include <windows.h>

namespace winui {

class Application {
 public:
  Application();
  virtual ~Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs the program's main dialog; the program ends when it returns.
  virtual void InitInstance() = 0;

  static Application* Current() { return s_current; }
  HINSTANCE Instance() const { return m_instance; }
  HWND MainWindow() const { return m_mainWindow; }
  void SetMainWindow(HWND window) { m_mainWindow = window; }
  void AttachInstance(HINSTANCE instance) { m_instance = instance; }

 private:
  static Application* s_current;
  HINSTANCE m_instance = nullptr;
  HWND m_mainWindow = nullptr;
};

}  // namespace winui
