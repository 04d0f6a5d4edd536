// The engine's log as it writes it, for the targets that read it: the level tag at the start of
// each message, tags of the media echoed as "key: value" lines, and the UTF-8 of its pipes.
#pragma once

#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"

// A text made of the engine's own words and any others, as a tag of the media may imitate them.
inline std::wstring WordsText(FuzzInput& in) {
  static const wchar_t* const kWords[] = {L"Duration: ", L"00:00:01.00", L"  ", L"Stream #0:0", L"Stream #0:1", L": Video: ",
                                          L": Audio: ", L", ", L"rgb24", L"640x480", L"44100 Hz", L"mono",
                                          L"[error] ", L"[mp3 @ 0x1] ", L"time=", L"\r", L"\n"};
  std::wstring text;
  for (std::uint32_t pieces = in.In(0, 6); pieces > 0; --pieces) {
    const std::uint8_t choice = in.Byte();
    text += choice < 0x80 ? std::wstring(kWords[choice % std::size(kWords)]) : in.Text();
  }
  return text;
}

// The text with its line breaks taken out: one line of the engine's log.
inline std::wstring OneLine(std::wstring text) {
  for (wchar_t& c : text)
    if (c == L'\r' || c == L'\n') c = L' ';
  return text;
}

// A tag of the media as the engine lists it under "Metadata:": the key padded to 16 characters
// after the indent, a carriage return in the value shown as a space and each line feed starting a
// continuation line of its own, which carries no level tag.
inline std::wstring MetadataLines(const std::wstring& indent, const std::wstring& key, const std::wstring& value) {
  std::wstring padded = key;
  if (padded.size() < 16) padded.append(16 - padded.size(), L' ');
  std::wstring lines = L"[info] " + indent + padded + L": ";
  for (const wchar_t c : value) {
    if (c == L'\r')
      lines += L' ';
    else if (c == L'\n')
      lines += L"\n" + indent + std::wstring(16, L' ') + L": ";
    else
      lines += c;
  }
  return lines + L"\n";
}

// Every character as UTF-8; one outside Unicode's range, or a lone surrogate, as U+FFFD.
inline std::string Utf8(const std::wstring& text) {
  std::string bytes;
  for (const wchar_t wc : text) {
    auto c = static_cast<std::uint32_t>(wc);
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else if (c < 0x800) {
      bytes += static_cast<char>(0xC0 | c >> 6);
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      bytes += static_cast<char>(0xE0 | c >> 12);
      bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | c >> 18);
      bytes += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return bytes;
}

// The text back from UTF-8 that Utf8 wrote.
inline std::wstring FromUtf8Bytes(const std::string& bytes) {
  std::wstring text;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t count = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::uint32_t c = count == 1 ? lead : lead & (0x3F >> (count - 1));
    for (std::size_t k = 1; k < count && i + k < bytes.size(); ++k) c = c << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    text += static_cast<wchar_t>(c);
    i += count;
  }
  return text;
}
