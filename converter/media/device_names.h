// Names Windows keeps for its devices: a file named so is the device itself, in any folder.
#pragma once

#include <optional>
#include <string>

// The device ("NUL", "COM1") that the path's last name stands for as Windows reads it: the part
// before its first dot, blanks at its end dropped, in any case ("nul.mp3", "Con .tar.gz", "aux.",
// "C:\out\lpt9"); nothing for a name of a file.
std::optional<std::wstring> DeviceNameOf(const std::wstring& path);
