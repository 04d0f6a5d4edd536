// Recording fakes of the main window and the ports its rules talk to. Every fake appends what
// happened to one shared event list, so a test can check the order of a job's steps.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fake_file_system.h"
#include "orvina/app/converter_dialog_logic.h"
#include "orvina/app/resource.h"
#include "tests/unit/winui/fake_power_requests.h"
#include "tests/unit/winui/fake_taskbar_progress.h"

using Events = std::vector<std::string>;

inline std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class FakeConverterView : public ConverterView {
 public:
  explicit FakeConverterView(Events& events) : m_events(events) {}

  void Enable(int id, bool on) override {
    if (on) disabled.erase(id);
    else disabled.insert(id);
  }
  bool IsEnabled(int id) const override { return disabled.count(id) == 0; }
  void Check(int id, bool on) override {
    if (on) checked.insert(id);
    else checked.erase(id);
  }
  std::wstring ItemText(int id) const override {
    auto it = texts.find(id);
    return it == texts.end() ? std::wstring() : it->second;
  }
  void SetItemText(int id, const std::wstring& text) override { texts[id] = text; }
  int LineCount() const override { return static_cast<int>(lines.size()); }
  void AddLine(const std::wstring& text) override {
    lines.push_back(text);
    if (!redrawHeld) ++linesPaintedAsAdded;
  }
  void DeleteLine(int index) override { lines.erase(lines.begin() + index); }
  void SetTopLine(int index) override { topLine = index; }
  void ResetList() override {
    lines.clear();
    m_events.push_back("ResetList");
  }
  void HoldListRedraw(bool hold) override {
    redrawHeld = hold;
    m_events.push_back(hold ? "HoldRedraw" : "ReleaseRedraw");
  }
  void SetProgress(int percent) override { progress = percent; }
  void Repaint() override { ++repaints; }
  void StartTimer() override { m_events.push_back("StartTimer"); }
  void StopTimer() override { m_events.push_back("StopTimer"); }
  bool RunOnWindowThread(const std::function<void()>& task) override {
    m_events.push_back("OnWindowThread");
    if (windowGone) return false;
    task();
    return true;
  }
  void RunLater(std::function<void()> task) override {
    m_events.push_back("RunLater");
    later.push_back(std::move(task));
  }
  // The window's thread gets to the tasks left for later.
  void RunLaterTasks() {
    while (!later.empty()) {
      auto task = std::move(later.front());
      later.pop_front();
      task();
    }
  }
  void EndDialog(int result) override { m_events.push_back("EndDialog " + std::to_string(result)); }

  // What a user's click does to an automatic radio before its handler runs.
  void ClickRadio(int id) { checked.insert(id); }

  std::set<int> disabled;
  std::set<int> checked;
  std::map<int, std::wstring> texts;
  std::deque<std::wstring> lines;
  int topLine = -1;
  int progress = -1;
  int repaints = 0;
  bool redrawHeld = false;
  int linesPaintedAsAdded = 0;
  bool windowGone = false;
  std::deque<std::function<void()>> later;

 private:
  Events& m_events;
};

// A converter whose message chain grows as the test says; the conversion call runs a hook
// in which the test plays the timer ticks that happen while the call blocks.
class FakeConverter : public Converter {
 public:
  explicit FakeConverter(Events& events) : m_events(events) {}

  int MediaConversion(MediaConversionParam& param) override {
    media = param;
    mediaInput = param.inputPath;
    mediaOutput = param.outputPath;
    return Call("MediaConversion", mediaInput);
  }
  int CompactDiskConversion(CompactDiskConversionParam& param) override {
    cd = param;
    cdInput = param.inputPath;
    cdOutput = param.outputPath;
    return Call("CompactDiskConversion", cdInput);
  }
  int ImageConversion(ImageConversionParam& param) override {
    image = param;
    imageOutput = param.outputPath;
    return Call("ImageConversion", param.inputPath);
  }
  const ImageInfo* Image_Info(const char* inputPath) override {
    m_events.push_back(std::string("Image_Info ") + inputPath);
    return imageInfo ? &*imageInfo : nullptr;
  }
  void StopMedia() override { m_events.push_back("StopMedia"); }
  void StopCD() override { m_events.push_back("StopCD"); }
  int Get_Progress() override { return progressValue; }
  const InfoLink* Get_Info_Head() override { return m_nodes.empty() ? nullptr : &m_nodes.front(); }
  const InfoLink* Get_Info_Tail() override { return m_nodes.empty() ? nullptr : &m_nodes.back(); }
  void KillInfoLink() override {
    m_nodes.clear();
    m_texts.clear();
    m_events.push_back("KillInfoLink");
    if (afterKill) afterKill();
  }

  void Link(const std::string& text) {
    m_texts.push_back(text);
    m_nodes.push_back(InfoLink{m_texts.back().c_str(), nullptr});
    if (m_nodes.size() > 1) m_nodes[m_nodes.size() - 2].next = &m_nodes.back();
  }

  std::function<void()> duringCall;
  // The status each conversion call gives, in call order; 0 (converted) once they run out.
  std::deque<int> statuses;
  // The input of each conversion call.
  std::vector<std::string> inputs;
  // What the window's thread does right after the chain is discarded.
  std::function<void()> afterKill;
  std::optional<ImageInfo> imageInfo;
  int progressValue = 0;
  MediaConversionParam media = {};
  CompactDiskConversionParam cd = {};
  ImageConversionParam image = {};
  std::string mediaInput, mediaOutput, cdInput, cdOutput, imageOutput;

 private:
  int Call(const char* name, const std::string& input) {
    m_events.push_back(name);
    inputs.push_back(input);
    if (duringCall) duringCall();
    if (statuses.empty()) return 0;
    const int status = statuses.front();
    statuses.pop_front();
    return status;
  }

  Events& m_events;
  // Deques keep node and text addresses stable as the chain grows.
  std::deque<std::string> m_texts;
  std::deque<InfoLink> m_nodes;
};

class FakeFileChooser : public FileChooser {
 public:
  bool ChooseFile(const FileDialogRequest& request, std::wstring& path) override {
    requests.push_back(request);
    initialNames.push_back(path);
    if (duringChoose) duringChoose();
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
    m_events.push_back("Box " + Narrow(caption) + (icon == MessageIcon::Exclamation ? " ! " : " - ") + Narrow(text));
    if (duringShow) duringShow();
  }
  Answer Ask(const std::wstring& text, const std::wstring& caption) override {
    m_events.push_back("Ask " + Narrow(caption) + " " + Narrow(text));
    return answer;
  }
  Answer answer = Answer::Yes;
  // Clicks the program's other windows get while the box is up.
  std::function<void()> duringShow;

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

// Keeps the job body for the test to run, as if the thread had been scheduled.
class FakeJobStarter : public JobStarter {
 public:
  bool Start(std::function<void()> body) override {
    if (!starts) return false;
    pending = std::move(body);
    return true;
  }
  void RunPending() {
    auto body = std::move(pending);
    pending = nullptr;
    body();
  }
  // The job thread is taken to run on while the window waits, unless the test says it ends.
  bool WaitForEnd(int milliseconds) override {
    waits.push_back(milliseconds);
    if (endsAfterWaits && waits.size() >= *endsAfterWaits) return true;
    return false;
  }
  bool starts = true;
  std::optional<std::size_t> endsAfterWaits;
  std::vector<int> waits;
  std::function<void()> pending;
};

class FakeClock : public Clock {
 public:
  explicit FakeClock(Events& events) : m_events(events) {}
  void Sleep(int milliseconds) override {
    m_events.push_back("Sleep " + std::to_string(milliseconds));
    if (duringSleep) duringSleep();
  }
  std::function<void()> duringSleep;

 private:
  Events& m_events;
};

// A code page that holds ASCII only.
class AsciiCodec : public AnsiCodec {
 public:
  std::optional<std::string> ToAnsi(const std::wstring& text) const override {
    std::string out;
    for (wchar_t c : text) {
      if (c > 0x7F) return std::nullopt;
      out.push_back(static_cast<char>(c));
    }
    return out;
  }
  std::wstring FromAnsi(const std::string& text) const override { return std::wstring(text.begin(), text.end()); }
};

// Short names as a disk keeps them; a path it does not list exists only under its own name.
class FakeFileNames : public FileNames {
 public:
  std::optional<std::wstring> ShortPath(const std::wstring& path) override {
    const auto it = shortNames.find(path);
    return it == shortNames.end() ? path : it->second;
  }
  bool Exists(const std::wstring& path) override { return existing.count(path) == 1; }
  bool Replace(const std::wstring& from, const std::wstring& to) override {
    replaced.emplace_back(from, to);
    return replaces;
  }
  std::uint32_t ProcessId() override { return 77; }
  std::map<std::wstring, std::wstring> shortNames;
  std::set<std::wstring> existing;
  std::vector<std::pair<std::wstring, std::wstring>> replaced;
  bool replaces = true;
};

// The main window's rules wired to the fakes.
struct ConverterRig {
  Events events;
  FakeConverterView view{events};
  FakeConverter converter{events};
  FakeFileChooser files;
  FakeMessageBoxes boxes{events};
  FakeShell shell;
  FakeTrackPicker tracks;
  FakeJobStarter jobs;
  FakeClock clock{events};
  AsciiCodec codec;
  FakeFileSystem fileSystem;
  FakeFileNames names;
  FakePowerRequests power;
  FakeTaskbarProgress taskbar;
  ConverterDialogLogic logic{view, ConverterPorts{converter, files, boxes, shell, tracks, jobs, clock, codec,
                                                  fileSystem, names, power, taskbar}};

  ConverterRig() { logic.OnInitDialog(); }
  void ClickMode(int id) {
    view.ClickRadio(id);
    logic.OnMode(id == IDC_MEDIA_MODE ? kModeMedia : id == IDC_CD_MODE ? kModeCd : kModeImage);
    events.clear();
  }
  void Type(const std::wstring& input, const std::wstring& output) {
    view.SetItemText(IDC_INPUT_PATH, input);
    view.SetItemText(IDC_OUTPUT_PATH, output);
  }
  bool Has(const std::string& event) const {
    for (const auto& e : events)
      if (e == event) return true;
    return false;
  }
};
