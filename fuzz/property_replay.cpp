#include "fuzz/property.h"

#include "fuzz/replay_failure.h"

// The replay goes on with the next corpus file and reports this one.
void Check(bool holds, const char* property) {
  if (!holds) throw ReplayFailure(property);
}
