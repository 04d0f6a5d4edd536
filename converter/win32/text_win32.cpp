/*
 * Converts text in two passes, the first system call measuring the result and the second filling a
 * string of exactly that size.
 */
#include "converter/win32/text_win32.h"

#include <windows.h>

namespace {

std::wstring Widen(UINT codePage, const char* text, int length) {
  // The system call treats a length of zero as an error, so empty text is answered here.
  if (length <= 0) return {};
  // With an explicit length no terminator is counted, and null characters inside the text are
  // kept.
  const int size = MultiByteToWideChar(codePage, 0, text, length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(codePage, 0, text, length, wide.data(), size);
  return wide;
}

}  // namespace

std::wstring FromAnsi(const char* text) {
  // A null pointer gives the same empty string as empty text.
  return text ? Widen(CP_ACP, text, static_cast<int>(std::char_traits<char>::length(text))) : std::wstring();
}

std::wstring FromUtf8(const std::string& text) {
  return Widen(CP_UTF8, text.data(), static_cast<int>(text.size()));
}

std::string ToAnsi(const std::wstring& text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), length, narrow.data(), size, nullptr, nullptr);
  return narrow;
}
