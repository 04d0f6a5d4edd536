#include "configuration.h"

int32_t g_chipMode = 0;
IspConfiguration g_config;
std::wstring g_startDir;

namespace {

struct IntKey {
  const wchar_t* section;
  const wchar_t* key;
  int32_t IspConfiguration::*field;
};

// Read in this order, each defaulting to 0; "ChipID" comes first and goes to g_chipMode.
constexpr IntKey kIntKeys[] = {
    {L"726", L"CoreAddress726_NR", &IspConfiguration::coreAddress726NR},
    {L"726", L"CoreAddress726_NN", &IspConfiguration::coreAddress726NN},
    {L"726", L"CoreAddress726_MR", &IspConfiguration::coreAddress726MR},
    {L"726", L"CoreAddress726_MN", &IspConfiguration::coreAddress726MN},
    {L"726", L"DramAddress726_NR", &IspConfiguration::dramAddress726NR},
    {L"726", L"DramAddress726_NN", &IspConfiguration::dramAddress726NN},
    {L"726", L"DramAddress726_MR", &IspConfiguration::dramAddress726MR},
    {L"726", L"DramAddress726_MN", &IspConfiguration::dramAddress726MN},
    {L"726", L"NandReserveSize726", &IspConfiguration::nandReserveSize726},
    {L"728", L"CoreAddress728_MR", &IspConfiguration::coreAddress728MR},
    {L"728", L"CoreAddress728_MN", &IspConfiguration::coreAddress728MN},
    {L"728", L"DramAddress728_MR", &IspConfiguration::dramAddress728MR},
    {L"728", L"DramAddress728_MN", &IspConfiguration::dramAddress728MN},
    {L"728", L"NandReserveSize728", &IspConfiguration::nandReserveSize728},
    {L"BadPixel", L"LinkFlag", &IspConfiguration::linkFlag},
};

}  // namespace

int ReadConfiguration(Profile& profile, const std::wstring& path) {
  if (!profile.Opens(path)) return kConfigMissing;
  g_chipMode = profile.ReadInt(path, L"DevNo", L"ChipID", 0);
  for (const IntKey& k : kIntKeys) g_config.*k.field = profile.ReadInt(path, k.section, k.key, 0);
  g_config.badpixelFile = profile.ReadString(path, L"BadPixel", L"BadpixelFile", L"", kBadpixelFileCapacity);
  return kConfigRead;
}

std::optional<std::wstring> StartDirFrom(const wchar_t* buffer, std::uint32_t length) {
  if (length == 0 || length > kStartDirMaxLength) return std::nullopt;
  return std::wstring(buffer, length);
}
