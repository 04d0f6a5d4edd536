/*
 * Claims the job control, runs the job and releases it again. Guarded turns an exception into
 * false, so End is reached even when the job throws; a null record returns before Begin.
 */
#include "converter/job/conversion_call.h"

int RunConversionCall(JobKind kind, const void* record, JobControl& jobs, JobServices& services,
                      const std::function<bool(JobServices&)>& job) {
  if (record == nullptr) {
    services.messages.Add(L"Failed: no conversion record was given.");
    return 1;
  }
  if (!jobs.Begin(kind, services.engine)) {
    services.messages.Add(L"Failed: another conversion is running.");
    return 1;
  }
  services.progress.Reset();
  const bool done = Guarded([&] { return job(services); }, false);
  jobs.End();
  return done ? 0 : 1;
}
