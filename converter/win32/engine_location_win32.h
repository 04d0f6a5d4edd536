// Which engine the library starts.
#pragma once

#include <string>

// The engine in the folder of the module that holds this code: ffmpeg.exe, or ffmpeg-x64.exe
// where a 32-bit library runs on x64 Windows and finds it there.
std::wstring EngineBesideThisModule();
