/*
 * Measures the machine and builds the job object an engine runs in. MakeEngineJob applies the
 * limits EngineJobLimits fills in and hands the handle to its caller, who must keep it open while
 * the engine runs.
 */
#include "converter/win32/engine_job_win32.h"

#include <limits>

MachineMemory ThisMachinesMemory() {
  MachineMemory machine;
  MEMORYSTATUSEX status = {};
  status.dwLength = sizeof(status);
  if (GlobalMemoryStatusEx(&status)) machine.physicalBytes = status.ullTotalPhys;
  SYSTEM_INFO system = {};
  // Asks for the real machine, not the view given to a 32-bit process.
  GetNativeSystemInfo(&system);
  machine.processors = system.dwNumberOfProcessors > 0 ? system.dwNumberOfProcessors : 1;
  return machine;
}

JOBOBJECT_EXTENDED_LIMIT_INFORMATION EngineJobLimits(std::uint64_t memoryLimit) {
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (memoryLimit != 0) {
    limits.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    // A 32-bit library states the limit of a 64-bit engine in 32 bits.
    constexpr std::uint64_t kMost = std::numeric_limits<SIZE_T>::max() & ~std::uint64_t{0xFFFF};
    // In a 32-bit build 6 GB becomes 0xFFFF0000 bytes, where a plain cast would leave 2 GB.
    limits.ProcessMemoryLimit = static_cast<SIZE_T>(memoryLimit < kMost ? memoryLimit : kMost);
  }
  return limits;
}

HANDLE MakeEngineJob(std::uint64_t memoryLimit) {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = EngineJobLimits(memoryLimit);
  if (SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits))) return job;
  CloseHandle(job);
  return nullptr;
}
