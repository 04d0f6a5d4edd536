// A case that drives the deliverables' OrvinaDLL.dll directly in a fresh folder of its own.
#pragma once

#include "tests/e2e/driver/case_folder.h"
#include "tests/e2e/driver/orvina_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace e2e {

// In the system's ANSI code page, as the front end hands paths to the library.
std::string Ansi(const std::wstring& text);

class LibraryCase : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dll.Loaded()) << "OrvinaDLL.dll with its ten exports, from E2E_DIST_DIR"; }
  void TearDown() override {
    if (dll.Loaded()) dll.KillInfoLink();
  }

  std::string Path(const std::wstring& name) const { return Ansi(folder.File(name)); }
  // Gives the call's result; input and output are names in the case's folder, or full paths.
  int ConvertMedia(const std::wstring& input, const std::wstring& output, const std::string& rate = "8000");
  // As the front end runs Image mode: the library's look at the picture, then the conversion with
  // what it found (or nothing).
  const ImageInfo* ConvertImage(const std::wstring& input, const std::wstring& output);
  std::string LastMessage() const;
  void CopySample(const std::wstring& name);

  CaseFolder folder;
  OrvinaLibrary dll{DistDir() + L"\\OrvinaDLL.dll"};
};

}  // namespace e2e
