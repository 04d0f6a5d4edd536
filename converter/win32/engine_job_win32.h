// The job object each engine runs in, and the machine its memory limit is sized from.
#pragma once

#include <windows.h>

#include "converter/engine/engine_memory.h"

#include <cstdint>

// The computer's physical memory and its processors, which size each engine's share.
MachineMemory ThisMachinesMemory();

// Its processes end when its last handle closes, and none may commit more than memoryLimit bytes
// (0: no limit).
JOBOBJECT_EXTENDED_LIMIT_INFORMATION EngineJobLimits(std::uint64_t memoryLimit);
// A job object with those limits; null when the system refuses it.
HANDLE MakeEngineJob(std::uint64_t memoryLimit);
