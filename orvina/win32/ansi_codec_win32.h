// The system's ANSI code page behind AnsiCodec.
#pragma once

#include "orvina/ports/ansi_codec.h"

class Win32AnsiCodec : public AnsiCodec {
 public:
  std::optional<std::string> ToAnsi(const std::wstring& text) const override;
  std::wstring FromAnsi(const std::string& text) const override;
};
