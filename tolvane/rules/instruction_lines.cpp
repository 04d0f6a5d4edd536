#include "instruction_lines.h"

#include <array>

namespace {

constexpr std::wstring_view kHead[] = {
    L"ISP Function Explain\uFF1A",
    L"1.Insure that your camera is ",
    L"  functioning correctly.",
    L"2.Connect the camera to your PC",
    L"  with the USB cable in Setup",
    L"  mode.",
    L"3.Click ISP. You are prompted for",
};

constexpr std::wstring_view kFileOnly[] = {L"  the binary (BIN) file."};

constexpr std::wstring_view kKernelAndFile[] = {
    L"  the ISP kernel binary file and",
    L"  the firmware binary (BIN) file.",
};

constexpr std::wstring_view kTail[] = {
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

template <std::size_t N>
constexpr auto Join(const std::wstring_view (&middle)[N]) {
  std::array<std::wstring_view, std::size(kHead) + N + std::size(kTail)> lines{};
  std::size_t i = 0;
  for (auto line : kHead) lines[i++] = line;
  for (auto line : middle) lines[i++] = line;
  for (auto line : kTail) lines[i++] = line;
  return lines;
}

constexpr auto kVariantA = Join(kFileOnly);
constexpr auto kVariantB = Join(kKernelAndFile);

}  // namespace

std::span<const std::wstring_view> InstructionLines(bool kernelVariant) {
  if (kernelVariant) return kVariantB;
  return kVariantA;
}
