#include "converter/engine/engine_tie.h"

EngineTie StartTiedEngine(EngineStarter& starter) {
  const bool job = starter.MakeJob();
  if (!starter.StartSuspended(false)) return EngineTie::NotStarted;
  if (!job) return EngineTie::Untied;
  if (starter.AssignToJob()) return EngineTie::InJob;
  starter.EndStarted();
  if (starter.StartSuspended(true)) return starter.AssignToJob() ? EngineTie::InJob : EngineTie::Untied;
  // The job we run in allows no breakaway: the engine runs in it, untied from ours.
  return starter.StartSuspended(false) ? EngineTie::Untied : EngineTie::NotStarted;
}
