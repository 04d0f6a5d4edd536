// The conversion engines a process has started, seen in the system's process list.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

struct Engine {
  DWORD id;
  std::wstring file;  // ffmpeg.exe or ffmpeg-x64.exe
};

// The engines that parent started and that still run, even after parent has ended.
std::vector<Engine> EnginesOf(DWORD parent);

}  // namespace e2e
