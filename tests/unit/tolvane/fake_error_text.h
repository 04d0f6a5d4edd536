// The system's words for an error code, made up so a test can see which code was described.
#pragma once

#include <string>

#include "tolvane/ports/error_text.h"

class FakeErrorText : public ErrorText {
 public:
  std::wstring Describe(std::uint32_t code) override { return L"system text " + std::to_wstring(code); }
};
