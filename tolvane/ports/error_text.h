// The system's own words for an error code, as the driver's failures are reported to the user.
#pragma once

#include <cstdint>
#include <string>

class ErrorText {
 public:
  virtual ~ErrorText() = default;
  // One sentence without its final full stop; empty when the system has no text for the code.
  virtual std::wstring Describe(std::uint32_t code) = 0;
};
