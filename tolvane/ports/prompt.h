// The system's message box, as far as the download procedure asks questions.
#pragma once

#include <string>

class Prompt {
 public:
  virtual ~Prompt() = default;
  // A Yes/No box with the question icon; true only for Yes.
  virtual bool AskYesNo(const std::wstring& text, const std::wstring& caption) = 0;
};
