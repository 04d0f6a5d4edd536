// The common file dialogs, message boxes and the shell behind the desktop ports, each owned by
// the program's main window.
#pragma once

#include "orvina/ports/desktop.h"

class Win32FileChooser : public FileChooser {
 public:
  bool ChooseFile(const FileDialogRequest& request, std::wstring& path) override;
};

class Win32MessageBoxes : public MessageBoxes {
 public:
  void Show(const std::wstring& text, const std::wstring& caption, MessageIcon icon) override;
  Answer Ask(const std::wstring& text, const std::wstring& caption) override;
};

class Win32Shell : public Shell {
 public:
  bool OpenWithShell(const std::wstring& path) override;
  std::wstring ProgramPath() override;
  void ShowHelp(const std::wstring& helpFile) override;
};
