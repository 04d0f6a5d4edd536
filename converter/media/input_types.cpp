/*
 * Refuses some inputs by extension alone; InputRefusal compares with lower-case texts and so
 * depends on ExtensionOf lowering the case.
 */
#include "converter/media/input_types.h"

#include <cwctype>

std::wstring ExtensionOf(const std::wstring& path) {
  // Finds whichever comes last, a dot or a separator: "C:\a.b\song" stops at the backslash and has
  // no extension, while "x.tar.GZ" gives ".gz".
  const auto dot = path.find_last_of(L".\\/");
  if (dot == std::wstring::npos || path[dot] != L'.') return {};
  std::wstring extension = path.substr(dot);
  for (auto& c : extension) c = static_cast<wchar_t>(std::towlower(c));
  return extension;
}

std::optional<std::wstring> InputRefusal(const std::wstring& input) {
  static const std::wstring kCannot = L"this type cannot be converted: ";
  const std::wstring extension = ExtensionOf(input);
  if (extension == L".yuv") return kCannot + L"a raw .yuv file has no picture size in it";
  if (extension == L".cda") return kCannot + L"a .cda file only names a CD track; use CD mode";
  // Picture types offered for choice that the engine has no reader for.
  if (extension == L".cut" || extension == L".koa") return kCannot + L"the converter has no reader for " + extension + L" pictures";
  return std::nullopt;
}
