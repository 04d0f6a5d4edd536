// A code page that holds ASCII only.
#pragma once

#include <optional>
#include <string>

#include "orvina/ports/ansi_codec.h"

// Converts by copying character values one to one. A single character above 0x7F makes ToAnsi give
// up the whole text: "aé" gives nullopt, not "a".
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
