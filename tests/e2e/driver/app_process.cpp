/*
 * Starts a program and keeps its process handle until destruction, so waiting for it and reading
 * its exit code still work after it has ended. The dialog searches poll the program's windows and
 * give up early once the process is gone. Destruction closes a program that still runs, by force
 * if need be.
 */
#include "app_process.h"

#include <vector>

#include "wait.h"
#include "window.h"

namespace e2e {

AppProcess::~AppProcess() {
  if (!m_info.hProcess) return;
  if (Running()) {
    // Posted, not sent, so a dialog that no longer answers cannot block the clean-up; after three
    // seconds the process is terminated.
    for (HWND dialog : ProcessDialogs(Pid())) PostMessageW(dialog, WM_CLOSE, 0, 0);
    if (!WaitForExit(3000)) TerminateProcess(m_info.hProcess, 1);
    WaitForSingleObject(m_info.hProcess, 5000);
  }
  CloseHandle(m_info.hThread);
  CloseHandle(m_info.hProcess);
}

bool AppProcess::Start(const std::wstring& exePath, const std::wstring& workDir) {
  // The quotes keep a path with spaces together as one argument. CreateProcessW may write into the
  // command line, hence a string of its own.
  std::wstring commandLine = L"\"" + exePath + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  return CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, workDir.c_str(),
                        &startup, &m_info) != FALSE;
}

bool AppProcess::Running() const {
  return m_info.hProcess && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

HWND AppProcess::WaitForDialog(const std::wstring& caption, DWORD timeoutMs) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        const auto dialogs = ProcessDialogs(Pid(), caption);
        found = dialogs.empty() ? nullptr : dialogs.front();
        return found != nullptr;
      },
      timeoutMs, [&] { return Running(); });
  return found;
}

HWND AppProcess::WaitForOwnedDialog(HWND owner, const std::wstring& caption, DWORD timeoutMs, DWORD pollMs) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        for (HWND dialog : OwnedDialogs(owner)) {
          if (caption.empty() || Text(dialog) == caption) {
            found = dialog;
            return true;
          }
        }
        return false;
      },
      timeoutMs, [&] { return Running(); }, pollMs);
  return found;
}

bool AppProcess::WaitForExit(DWORD timeoutMs) {
  return m_info.hProcess && WaitForSingleObject(m_info.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

void AppProcess::Terminate() {
  if (!Running()) return;
  TerminateProcess(m_info.hProcess, 1);
  // TerminateProcess returns before the process is gone, and until then its files can stay locked.
  WaitForSingleObject(m_info.hProcess, 5000);
}

DWORD AppProcess::ExitCode() const {
  // Also the result while the program runs, so call WaitForExit first.
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(m_info.hProcess, &code);
  return code;
}

}  // namespace e2e
