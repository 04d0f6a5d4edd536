// A broken property during the corpus replay.
#pragma once

#include <stdexcept>

struct ReplayFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};
