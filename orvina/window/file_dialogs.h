// The filter and flags of each file dialog, by button and mode.
#pragma once

#include <string>

#include "orvina/ports/desktop.h"
#include "orvina/rules/modes.h"

// Hide read-only, keep the current folder, path and file must exist.
inline constexpr uint32_t kExistingFileFlags = 0x180C;
// Ask before overwriting, hide read-only, keep the current folder, path must exist, no read-only result.
inline constexpr uint32_t kNewFileFlags = 0x880E;

// Explorer style, several files may be chosen; the input's Open dialog adds them to its own flags.
inline constexpr uint32_t kSeveralFilesFlags = 0x80200;

FileDialogRequest InputFileDialog(int mode);
FileDialogRequest OutputFileDialog(int mode);
// "a|b|" -> "a\0b\0\0", as the platform's dialog wants its filter.
std::wstring PlatformFilter(const wchar_t* filter);
