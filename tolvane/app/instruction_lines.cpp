#include "instruction_lines.h"

namespace {

constexpr std::wstring_view kVariantA[] = {
    L"ISP Function Explain\uFF1A",
    L"1.Insure that your camera is ",
    L"  functioning correctly.",
    L"2.Connect the camera to your PC",
    L"  with the USB cable in Setup",
    L"  mode.",
    L"3.Click ISP. You are prompted for",
    L"  the binary (BIN) file.",
    L"4.Browse to the location of the",
    L"  file on your hard disk and",
    L"  select the file.The camera LED",
    L"  flashes quickly indicating the",
    L"  firmware is being updated.",
    L"5.When the flashing change from",
    L"  quickly to slowly, disconnect",
    L"  the camera from the PC and",
    L"  reconnect it. The new firmware",
    L"  is installed.",
};

constexpr std::wstring_view kVariantB[] = {
    L"ISP Function Explain\uFF1A",
    L"1.Insure that your camera is ",
    L"  functioning correctly.",
    L"2.Connect the camera to your PC",
    L"  with the USB cable in Setup",
    L"  mode.",
    L"3.Click ISP. You are prompted for",
    L"  the ISP kernel binary file and",
    L"  the firmware binary (BIN) file.",
    L"4.Browse to the location of the",
    L"  file on your hard disk and",
    L"  select the file.The camera LED",
    L"  flashes quickly indicating the",
    L"  firmware is being updated.",
    L"5.When the flashing change from",
    L"  quickly to slowly, disconnect",
    L"  the camera from the PC and",
    L"  reconnect it. The new firmware",
    L"  is installed.",
};

}  // namespace

// The two arrays differ in length and so in type; the span hides that from callers.
std::span<const std::wstring_view> InstructionLines(bool kernelVariant) {
  if (kernelVariant) return kVariantB;
  return kVariantA;
}
