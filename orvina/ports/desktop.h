// The desktop services the main window uses: file dialogs, message boxes, the shell, help and
// the track picker.
#pragma once

#include <cstdint>
#include <string>

struct FileDialogRequest {
  bool open;
  const wchar_t* filter;  // description and pattern pairs separated by '|', ending in '|'
  uint32_t flags;
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // path is the initial name; it becomes the full chosen path when the user confirms, or the
  // quoted list of the chosen paths when the request allows several and several were chosen.
  virtual bool ChooseFile(const FileDialogRequest& request, std::wstring& path) = 0;
};

enum class MessageIcon { None, Exclamation };
enum class Answer { Yes, No, Cancel };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Owned by the main window, with an OK button; returns when the user has closed it.
  virtual void Show(const std::wstring& text, const std::wstring& caption, MessageIcon icon) = 0;
  // Yes, No and Cancel buttons and the exclamation icon, owned by the main window.
  virtual Answer Ask(const std::wstring& text, const std::wstring& caption) = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // The shell's "open" verb; true when the shell accepted it.
  virtual bool OpenWithShell(const std::wstring& path) = 0;
  virtual std::wstring ProgramPath() = 0;
  virtual void ShowHelp(const std::wstring& helpFile) = 0;
};

class TrackPicker {
 public:
  virtual ~TrackPicker() = default;
  // Shows the track dialog; returns the last track chosen in this run, empty if none.
  virtual std::wstring PickTrack() = 0;
};
