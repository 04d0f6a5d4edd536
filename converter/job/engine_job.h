// One run of the engine into a temporary file beside the output, which takes the output's place
// only when the engine has finished and the file is whole; every other end is told with its reason.
#pragma once

#include "converter/engine/engine_memory.h"
#include "converter/engine/progress.h"
#include "converter/job/cd_audio_feed.h"
#include "converter/ports/engine.h"
#include "converter/ports/job_ports.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct JobServices {
  Engine& engine;
  OutputFiles& files;
  Clock& clock;
  MessageSink& messages;
  Progress& progress;
  MachineMemory machine = {};
};

struct EngineJob {
  std::wstring type;  // the output's type as IsWholeFile knows it
  std::function<std::vector<std::wstring>(const std::wstring& temporary)> arguments;
  EngineProgress* progress = nullptr;
  CdAudioFeed* feed = nullptr;
  std::uint64_t workBytes = kEngineBaseBytes;  // what the engine needs for it
};

// True when the output has been written.
bool RunIntoOutput(const std::wstring& output, const EngineJob& job, JobServices& services);
// Adds "Failed: <reason>." and gives false.
bool Fail(JobServices& services, const std::wstring& reason);
