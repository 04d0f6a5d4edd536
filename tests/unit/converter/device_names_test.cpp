/*
 * Checks DeviceNameOf against paths whose last name is a reserved Windows device name and against
 * near misses.
 */
#include "converter/media/device_names.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceNames, TheLastNameBeforeItsFirstDotInAnyCaseNamesADevice) {
  const struct {
    std::wstring path, device;
  } cases[] = {
      {L"C:\\out\\nul.mp3", L"NUL"},   {L"C:\\out\\con.mp3", L"CON"},      {L"C:\\out\\COM1.wav", L"COM1"},
      {L"C:\\out\\lpt9.jpg", L"LPT9"}, {L"C:\\out\\Aux", L"AUX"},          {L"C:\\out\\prn.", L"PRN"},
      {L"C:\\out\\nul .mp3", L"NUL"},  {L"C:\\out\\Con.tar.gz", L"CON"},   {L"C:\\out\\nul...", L"NUL"},
      {L"C:/out/com\u00B9.mp3", L"COM\u00B9"}, {L"nul", L"NUL"},           {L"C:conout$.mp3", L"CONOUT$"},
  };
  // The fallback text equals no expected device, so a path that yields nothing fails as a readable
  // mismatch.
  for (const auto& c : cases) EXPECT_EQ(DeviceNameOf(c.path).value_or(L"a file"), c.device);
  // Near misses: com10 has two digits, a leading space counts, and nul as a folder is not the last
  // name.
  for (const std::wstring path : {L"C:\\out\\null.mp3", L"C:\\out\\com10.wav", L"C:\\out\\lpt.jpg", L"C:\\out\\ nul.mp3",
                                  L"C:\\out\\my con.mp3", L"C:\\nul\\song.mp3", L"C:\\out\\comA.mp3", L""})
    EXPECT_FALSE(DeviceNameOf(path).has_value());
}

}  // namespace
