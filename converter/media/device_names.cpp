/*
 * Cuts a path down to the upper-case base of its last name and compares that with the device
 * names.
 */
#include "converter/media/device_names.h"

#include <array>

namespace {

wchar_t Upper(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

// A digit of COM and LPT ports, the superscripts ¹ ² ³ among them.
bool IsPortDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || c == L'\u00B9' || c == L'\u00B2' || c == L'\u00B3'; }

}  // namespace

std::optional<std::wstring> DeviceNameOf(const std::wstring& path) {
  const std::size_t start = path.find_last_of(L"\\/:") == std::wstring::npos ? 0 : path.find_last_of(L"\\/:") + 1;
  // For "C:\out\Con .txt" start is 7 and the dot is at 11; dropping the blank moves end to 10,
  // which leaves "CON".
  std::size_t end = path.find(L'.', start);
  if (end == std::wstring::npos) end = path.size();
  while (end > start && path[end - 1] == L' ') --end;
  std::wstring base;
  for (std::size_t i = start; i < end; ++i) base += Upper(path[i]);
  static const std::array<const wchar_t*, 6> kDevices = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
  for (const wchar_t* device : kDevices)
    if (base == device) return base;
  // The length test comes first so that base[3] exists; it also makes COM10 an ordinary file name,
  // while COM0 counts as a device.
  if (base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0) && IsPortDigit(base[3]))
    return base;
  return std::nullopt;
}
