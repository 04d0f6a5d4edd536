/*
 * Fills a CameraScenario from the scenario file's [Camera] section. The integer defaults passed
 * here repeat those in the struct, so change both together.
 */
#include "camera_scenario.h"

#include <cwchar>

namespace {

constexpr wchar_t kSection[] = L"Camera";
constexpr std::size_t kListCapacity = 256;

// Comma-separated numbers, decimal or 0x-prefixed hexadecimal.
std::vector<long> Numbers(const std::wstring& text) {
  std::vector<long> numbers;
  const wchar_t* at = text.c_str();
  while (*at != L'\0') {
    wchar_t* end = nullptr;
    // Base 0 accepts the 0x prefix. An item without a number leaves end at its start and counts as
    // 0, so "1,,3" gives 1, 0, 3; the skip to the next comma keeps the loop moving.
    numbers.push_back(std::wcstol(at, &end, 0));
    at = end;
    while (*at != L'\0' && *at != L',') ++at;
    if (*at == L',') ++at;
  }
  return numbers;
}

template <std::size_t N>
void ReadBytes(Profile& profile, const std::wstring& path, const wchar_t* key, std::array<std::uint8_t, N>& into) {
  const std::vector<long> numbers = Numbers(profile.ReadString(path, kSection, key, L"", kListCapacity));
  // A short list leaves the remaining bytes as they were, zero in a new scenario; extra numbers
  // are ignored, and each keeps its low eight bits.
  for (std::size_t i = 0; i < N && i < numbers.size(); ++i) into[i] = static_cast<std::uint8_t>(numbers[i]);
}

}  // namespace

CameraScenario LoadScenario(Profile& profile, const std::wstring& path) {
  CameraScenario s;
  s.present = profile.ReadInt(path, kSection, L"Present", 1);
  // An empty list leaves openable empty, which makes every interface openable.
  for (long flag : Numbers(profile.ReadString(path, kSection, L"Openable", L"", kListCapacity)))
    s.openable.push_back(flag != 0);
  ReadBytes(profile, path, L"ApVersion", s.apVersion);
  const wchar_t* byteKeys[] = {L"ApByte1", L"ApByte2", L"ApByte3", L"ApByte4"};
  // Element k answers the request with value k + 1.
  for (std::size_t k = 0; k < 4; ++k) s.apBytes[k] = static_cast<std::uint8_t>(profile.ReadInt(path, kSection, byteKeys[k], 0));
  ReadBytes(profile, path, L"FactoryVersion", s.factoryVersion);
  ReadBytes(profile, path, L"CustomerVersion", s.customerVersion);
  s.state = static_cast<std::uint8_t>(profile.ReadInt(path, kSection, L"State", 0));
  s.failRequest = profile.ReadInt(path, kSection, L"FailRequest", 0);
  s.failWrite = profile.ReadInt(path, kSection, L"FailWrite", 0);
  s.shortWrite = profile.ReadInt(path, kSection, L"ShortWrite", 0);
  s.failError = static_cast<std::uint32_t>(profile.ReadInt(path, kSection, L"FailError", 31));
  s.disconnectWrite = profile.ReadInt(path, kSection, L"DisconnectWrite", 0);
  s.holdWrite = profile.ReadInt(path, kSection, L"HoldWrite", 0);
  return s;
}
