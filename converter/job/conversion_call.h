// One conversion as the library's exports run it for their caller: refused with a message when no
// record was given or another conversion runs, and nothing thrown gets out.
#pragma once

#include "converter/job/conversion_job.h"
#include "converter/job/job_control.h"

#include <functional>

// Nothing may be thrown across the library's interface.
template <class Body>
auto Guarded(Body body, decltype(body()) onFailure) noexcept {
  try {
    return body();
  } catch (...) {
    return onFailure;
  }
}

// 0 when the job has written its output, else 1; the messages say why.
int RunConversionCall(JobKind kind, const void* record, JobControl& jobs, JobServices& services,
                      const std::function<bool(JobServices&)>& job);
