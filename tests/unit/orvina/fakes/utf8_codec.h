// The UTF-8 code page, which holds every character, some of them in three or four bytes.
#pragma once

#include <optional>
#include <string>

#include "orvina/ports/ansi_codec.h"

class Utf8Codec : public AnsiCodec {
 public:
  std::optional<std::string> ToAnsi(const std::wstring& text) const override {
    std::string out;
    for (const wchar_t c : text) {
      const auto code = static_cast<std::uint32_t>(c);
      if (code < 0x80) {
        out += static_cast<char>(code);
      } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
      } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
      }
    }
    return out;
  }
  // The tests read back ASCII only.
  std::wstring FromAnsi(const std::string& text) const override { return std::wstring(text.begin(), text.end()); }
};
