/*
 * Converts text between UTF-16 and the system's ANSI code page, refusing on the way out whatever
 * that page cannot hold exactly. Both directions call the system twice, first to measure and then
 * to fill a string of that size.
 */
#include "ansi_codec_win32.h"

#include <windows.h>

std::optional<std::string> Win32AnsiCodec::ToAnsi(const std::wstring& text) const {
  // The conversion call treats a zero length as an error, so empty text is answered here.
  if (text.empty()) return std::string();
  // A UTF-8 system code page holds every text and takes neither the flag nor the check.
  const bool utf8 = GetACP() == CP_UTF8;
  // Without this flag a letter could silently turn into a look-alike instead of setting
  // usedDefault.
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* check = utf8 ? nullptr : &usedDefault;
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_ACP, flags, text.data(), length, nullptr, 0, nullptr, check);
  if (size <= 0 || usedDefault) return std::nullopt;
  std::string ansi(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, flags, text.data(), length, ansi.data(), size, nullptr, check);
  if (usedDefault) return std::nullopt;
  return ansi;
}

std::wstring Win32AnsiCodec::FromAnsi(const std::string& text) const {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), size);
  return wide;
}
