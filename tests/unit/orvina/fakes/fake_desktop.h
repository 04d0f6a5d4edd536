// File dialogs, message boxes, the shell and the track picker as the test scripts them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "events.h"
#include "orvina/ports/desktop.h"

class FakeFileChooser : public FileChooser {
 public:
  bool ChooseFile(const FileDialogRequest& request, std::wstring& path) override {
    requests.push_back(request);
    // path brings in the suggested name, so it is noted before the answer overwrites it.
    initialNames.push_back(path);
    if (duringChoose) duringChoose();
    // No answer stands for a cancelled dialog, which leaves path as the caller had it.
    if (!answer) return false;
    path = *answer;
    return true;
  }
  std::optional<std::wstring> answer;
  // Clicks other programs send while the dialog runs its own loop.
  std::function<void()> duringChoose;
  std::vector<FileDialogRequest> requests;
  std::vector<std::wstring> initialNames;
};

class FakeMessageBoxes : public MessageBoxes {
 public:
  explicit FakeMessageBoxes(Events& events) : m_events(events) {}
  void Show(const std::wstring& text, const std::wstring& caption, MessageIcon icon) override {
    // Any icon but Exclamation is written as " - ", as in "Box PMP Orvina Tool - Conversion
    // ended!".
    m_events.push_back("Box " + Narrow(caption) + (icon == MessageIcon::Exclamation ? " ! " : " - ") + Narrow(text));
    if (duringShow) duringShow();
  }
  Answer Ask(const std::wstring& text, const std::wstring& caption) override {
    // Noted before the hook runs, so events the hook causes come after the question.
    m_events.push_back("Ask " + Narrow(caption) + " " + Narrow(text));
    if (duringAsk) duringAsk();
    return answer;
  }
  Answer answer = Answer::Yes;
  // Clicks the program's other windows get while the box is up.
  std::function<void()> duringShow;
  std::function<void()> duringAsk;

 private:
  Events& m_events;
};

class FakeShell : public Shell {
 public:
  bool OpenWithShell(const std::wstring& path) override {
    opened.push_back(path);
    return opens;
  }
  std::wstring ProgramPath() override { return L"C:\\Program Files\\PMP\\Orvina.exe"; }
  void ShowHelp(const std::wstring& helpFile) override { help.push_back(helpFile); }
  bool opens = true;
  std::vector<std::wstring> opened;
  std::vector<std::wstring> help;
};

class FakeTrackPicker : public TrackPicker {
 public:
  std::wstring PickTrack() override {
    ++shown;
    if (duringPick) duringPick();
    return track;
  }
  std::wstring track;
  std::function<void()> duringPick;
  int shown = 0;
};
