// The "how to program" lines the main window shows at start-up.
#pragma once

#include <span>
#include <string_view>

// Variant B (chip modes 4 and 6) also tells the user about the ISP kernel file.
std::span<const std::wstring_view> InstructionLines(bool kernelVariant);
