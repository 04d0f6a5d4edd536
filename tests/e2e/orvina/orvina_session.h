// Starts Orvina's test build (fake CD drives, scripted converter) in a fresh case folder.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "orvina/window/resource.h"
#include "tests/e2e/driver/app_process.h"
#include "tests/e2e/driver/case_folder.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window.h"

namespace e2e {

// The record sizes the scripted library logs: the documented 32-bit layout in the shipped x86 build.
constexpr bool kX86 = sizeof(void*) == 4;
inline std::string RecordSize(std::size_t x86, std::size_t x64) {
  std::string field = "\trecordSize=";
  field += std::to_string(kX86 ? x86 : x64);
  return field;
}
inline std::string MediaRecordSize() { return RecordSize(52, 96); }
inline std::string ImageRecordSize() { return RecordSize(64, 72); }
inline std::string CdRecordSize() { return RecordSize(832, 864); }

inline constexpr wchar_t kOrvinaCaption[] = L"PMP Orvina Tool";
inline constexpr int kMessageBoxIconId = 1088;

inline bool HasIcon(HWND messageBox) {
  return SendMessageW(GetDlgItem(messageBox, kMessageBoxIconId), STM_GETICON, 0, 0) != 0;
}

// A scripted job that runs for minutes unless Stop ends it.
inline std::string LongScript() {
  std::string progress;
  for (int i = 1; i <= 100; ++i) {
    if (i > 1) progress += ',';
    progress += std::to_string(i);
  }
  return "Progress=" + progress + "\r\nStepMs=2000\r\nStopEnds=1\r\nMessages=started\r\n";
}

class OrvinaSession : public ::testing::Test {
 protected:
  // script: the [Script] section's lines; cdSim: the whole "CdSim.ini".
  void Start(const std::string& script = "Progress=100\r\n", const std::string& cdSim = "[Drives]\r\nLetters=\r\n") {
    folder.WriteText(L"ConverterScript.ini", "[Script]\r\n" + script);
    folder.WriteText(L"CdSim.ini", cdSim);
    StartProgram(DistDir() + L"\\testing\\Orvina.exe");
  }
  // The shipped program, with the real library and engine beside it.
  void StartShipped() { StartProgram(DistDir() + L"\\Orvina.exe"); }
  void StartProgram(const std::wstring& exe) {
    ASSERT_TRUE(app.Start(exe, folder.Path())) << "cannot start " << Narrow(exe);
    window = app.WaitForDialog(kOrvinaCaption);
    ASSERT_NE(window, nullptr) << "main window did not appear";
  }

  void ChooseMode(int button) { ASSERT_TRUE(Click(window, button)); }

  void Type(const std::wstring& input, const std::wstring& output) {
    ASSERT_TRUE(SetItemText(window, IDC_INPUT_PATH, input));
    ASSERT_TRUE(SetItemText(window, IDC_OUTPUT_PATH, output));
  }

  // A message box of the program owned by the main window, with this caption.
  HWND WaitForBox(const std::wstring& caption, DWORD timeoutMs = 10000) {
    return app.WaitForOwnedDialog(window, caption, timeoutMs);
  }

  // Presses Convert and waits for the job's end message; closes it.
  void ConvertAndWaitForTheEnd(DWORD timeoutMs = 15000) {
    PostClick(window, IDC_CONVERT);
    HWND box = WaitForBox(kOrvinaCaption, timeoutMs);
    ASSERT_NE(box, nullptr) << "no end message";
    EXPECT_EQ(MessageBoxText(box), L"Conversion ended!");
    ASSERT_TRUE(Click(box, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
  }

  // Waits until the conversion call has reached the library, so that Stop can reach it.
  bool WaitForTheCall() {
    return WaitFor([&] { return !LogLines().empty() && LogLines().back().rfind("MediaConversion", 0) == 0; });
  }

  // The scripted converter's log, one call a line.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::istringstream log(folder.ReadText(L"ConverterCalls.log"));
    for (std::string line; std::getline(log, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  std::string Narrow(const std::wstring& text) const { return std::string(text.begin(), text.end()); }

  CaseFolder folder;
  AppProcess app;
  HWND window = nullptr;
};

}  // namespace e2e
