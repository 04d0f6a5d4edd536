#include "fuzz/property.h"

#include <cstdio>
#include <cstdlib>

// libFuzzer keeps the input of any crash; an abort is one.
void Check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}
