// An output name as a user types it: whether it stands for a device depends on its last name
// alone, up to its first dot and without the blanks there, in any case; a device it names is one
// of Windows's.
#include <cstdint>
#include <cwctype>
#include <optional>
#include <string>

#include "converter/media/device_names.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

namespace {

bool IsKnownDevice(const std::wstring& name) {
  for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
    if (name == device) return true;
  if (name.size() != 4 || (name.compare(0, 3, L"COM") != 0 && name.compare(0, 3, L"LPT") != 0)) return false;
  return (name[3] >= L'0' && name[3] <= L'9') || name[3] == L'\u00B9' || name[3] == L'\u00B2' || name[3] == L'\u00B3';
}

std::wstring Swapped(std::wstring text) {
  for (wchar_t& c : text)
    if (c < 0x80) c = static_cast<wchar_t>(std::iswupper(c) ? std::towlower(c) : std::towupper(c));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  static const wchar_t* const kBases[] = {L"nul", L"Con", L"aux", L"PRN", L"com1", L"LPT9", L"conout$", L"com\u00B9",
                                          L"null", L"com10", L"song"};
  const std::wstring folder = in.Text();
  std::wstring base = kBases[in.Byte() % std::size(kBases)];
  if (in.Bool()) base = in.Text();
  const std::wstring blanks(in.Byte() % 3, L' ');
  const std::wstring extension = in.Text();
  const std::wstring name = base + blanks + (in.Bool() ? L"." + extension : L"");
  const std::wstring path = folder + L"\\" + name;

  const auto device = DeviceNameOf(path);
  if (device) Check(IsKnownDevice(*device), "a device named is one of Windows's");
  Check(DeviceNameOf(name) == device, "only the last name counts");
  Check(DeviceNameOf(folder + L"\\" + Swapped(name)) == device, "any case names the same device");
  if (base.find_first_of(L".\\/:") == std::wstring::npos) {
    Check(DeviceNameOf(folder + L"\\" + base + L".mp3") == DeviceNameOf(folder + L"\\" + base),
          "an extension does not change what the name stands for");
  }
  return 0;
}
