// Which engines the library starts.
#pragma once

#include <string>

struct EnginesBeside {
  std::wstring preferred;  // ffmpeg-x64.exe where a 32-bit library runs on x64 Windows and finds it, else ffmpeg.exe
  std::wstring fallback;  // ffmpeg.exe when the preferred one is the x64 one, else empty
};

// The engines in the folder of the module that holds this code.
EnginesBeside EnginesBesideThisModule();
// The file name of a path, as a line shows an engine.
std::wstring EngineName(const std::wstring& path);
