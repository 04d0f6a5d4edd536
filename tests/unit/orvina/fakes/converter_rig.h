// The main window's rules wired to the fakes.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "ascii_codec.h"
#include "events.h"
#include "fake_converter.h"
#include "fake_converter_view.h"
#include "fake_desktop.h"
#include "fake_file_names.h"
#include "fake_job_runtime.h"
#include "doubles/files/fake_file_system.h"
#include "orvina/cd/cd_discovery.h"
#include "orvina/window/converter_dialog_logic.h"
#include "orvina/window/resource.h"
#include "tests/unit/winui/fake_power_requests.h"
#include "tests/unit/winui/fake_taskbar_progress.h"

struct ConverterRig {
  Events events;
  FakeConverterView view{events};
  FakeConverter converter{events};
  FakeFileChooser files;
  FakeMessageBoxes boxes{events};
  FakeShell shell;
  FakeTrackPicker tracks;
  FakeJobStarter jobs;
  AsciiCodec codec;
  FakeFileSystem fileSystem;
  FakeFileNames names;
  FakePowerRequests power;
  FakeTaskbarProgress taskbar;
  CdSession disc;
  ConverterDialogLogic logic{view, WindowPorts{files, boxes, shell, tracks, fileSystem},
                             JobPorts{converter, jobs, codec, fileSystem, names, power, taskbar}, disc};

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
  // Runs step on the window's thread after each conversion call has returned and the window has
  // taken that in, before the job's step that stops the timer: where a click or a tick can come
  // between the two.
  void BetweenTheEndSteps(std::function<void()> step) {
    view.beforeTask = [this, step = std::move(step), calls = converter.inputs.size(), tasks = 0]() mutable {
      if (converter.inputs.size() != calls) {
        calls = converter.inputs.size();
        tasks = 0;
      }
      if (++tasks == 2 && calls > 0) step();
    };
  }
  bool Has(const std::string& event) const {
    for (const auto& e : events)
      if (e == event) return true;
    return false;
  }
};
