// Lets the user pick the firmware file.
#pragma once

#include "tolvane/ports/file_chooser.h"

inline constexpr wchar_t kBinFilterName[] = L"Bin File";
inline constexpr wchar_t kBinFilterPattern[] = L"*.bin";
inline constexpr wchar_t kBinChooserTitle[] = L"Select BIN File";
// Hide read-only, path must exist, no read-only return; the current folder may move.
inline constexpr std::uint32_t kBinChooserFlags = 0x8804;

// path: in, the start path; out, the chosen path cut to capacity - 1 characters. 1 when a file was chosen.
int ChooseBinFile(FileChooser& chooser, wchar_t* path, int capacity);
