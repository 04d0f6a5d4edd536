// Starts Tolvane in a fresh case folder with the given "Isp.ini" and finds its window.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/e2e/driver/app_process.h"
#include "tests/e2e/driver/case_folder.h"
#include "tolvane/window/resource.h"

namespace e2e {

inline constexpr wchar_t kTolvaneCaption[] = L"Quenrith ISP V5.2";
inline constexpr wchar_t kRehearsalCaption[] = L"Quenrith ISP V5.2 (rehearsal, no camera)";
inline constexpr wchar_t kRehearsalProgram[] = L"TolvaneSim.exe";

class TolvaneSession : public ::testing::Test {
 protected:
  // ini: the file's text, or nullopt for no "Isp.ini" at all.
  void Start(const std::optional<std::string>& ini, const std::wstring& program = L"Tolvane.exe") {
    if (ini) folder.WriteText(L"Isp.ini", *ini);
    ASSERT_TRUE(app.Start(DistDir() + L"\\" + program, folder.Path())) << "cannot start " << program.size();
    window = app.WaitForDialog(program == kRehearsalProgram ? kRehearsalCaption : kTolvaneCaption);
    ASSERT_NE(window, nullptr) << "main window did not appear";
  }

  CaseFolder folder;
  AppProcess app;
  HWND window = nullptr;
};

}  // namespace e2e
