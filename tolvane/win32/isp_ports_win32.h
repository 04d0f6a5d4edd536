// The download procedure's ports on the system: file dialog, message box, files, waits.
#pragma once

#include <windows.h>

#include "tolvane/link/clock.h"
#include "tolvane/ports/error_text.h"
#include "tolvane/ports/file_chooser.h"
#include "tolvane/ports/file_reader.h"
#include "tolvane/ports/prompt.h"

class Win32FileChooser : public FileChooser {
 public:
  explicit Win32FileChooser(HWND owner) : m_owner(owner) {}
  std::optional<std::wstring> ChooseOpenFile(const OpenFileRequest& request) override;

 private:
  HWND m_owner;
};

class Win32Prompt : public Prompt {
 public:
  explicit Win32Prompt(HWND owner) : m_owner(owner) {}
  bool AskYesNo(const std::wstring& text, const std::wstring& caption) override;

 private:
  HWND m_owner;
};

class Win32FileReader : public FileReader {
 public:
  std::unique_ptr<OpenedFile> Open(const std::wstring& path) override;
};

class SystemErrorText : public ErrorText {
 public:
  std::wstring Describe(std::uint32_t code) override;
};

// Waits on the user-interface thread that keep the windows painted and let the system see the
// queue looked at, so a long press is not marked "Not Responding"; user input waits in the queue.
class UiClock : public Clock {
 public:
  void Sleep(std::uint32_t milliseconds) override;
};

// Takes out of the thread's queue the input that came during a press (keys, mouse, clicks and
// commands posted to the window), so none of it runs afterwards. True when some of it asked to
// close the window: Escape, Alt+F4, the close box, Cancel or the system menu's Close.
bool DropQueuedInput();
