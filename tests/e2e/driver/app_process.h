// A program under test, started in a folder of its own and watched while it runs.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

class AppProcess {
 public:
  AppProcess() = default;
  ~AppProcess();
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;

  // Starts exePath with workDir as its current folder.
  bool Start(const std::wstring& exePath, const std::wstring& workDir);
  // Waits for the visible main dialog with this caption; null on timeout or exit.
  HWND WaitForDialog(const std::wstring& caption, DWORD timeoutMs = 15000);
  // Waits for a visible dialog owned by owner (a message box, a file dialog, a child dialog).
  // Looks every pollMs: each look asks the program's window for its dialogs' captions.
  HWND WaitForOwnedDialog(HWND owner, const std::wstring& caption = {}, DWORD timeoutMs = 10000, DWORD pollMs = 10);
  bool Running() const;
  // Waits for the process to end; false on timeout.
  bool WaitForExit(DWORD timeoutMs = 10000);
  DWORD ExitCode() const;
  // Ends the process at once, as Windows does when a session ends.
  void Terminate();
  DWORD Pid() const { return m_info.dwProcessId; }

 private:
  PROCESS_INFORMATION m_info = {};
};

}  // namespace e2e
