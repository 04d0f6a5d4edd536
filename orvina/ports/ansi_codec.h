// Texts between the window (UTF-16) and the converter library (the system's ANSI code page).
#pragma once

#include <optional>
#include <string>

class AnsiCodec {
 public:
  virtual ~AnsiCodec() = default;
  // Nothing when the code page cannot represent the text exactly.
  virtual std::optional<std::string> ToAnsi(const std::wstring& text) const = 0;
  virtual std::wstring FromAnsi(const std::string& text) const = 0;
};
