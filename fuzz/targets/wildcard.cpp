// The wildcard matcher on any name and pattern: a pattern without '*' or '?' matches exactly the
// names that are the same file name to the program; a pattern made from a name by putting '?' for
// some characters and '*' for some runs always matches that name.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"
#include "orvina/rules/path_parts.h"
#include "orvina/rules/wildcard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  // A file name holds at most 255 characters, and so does the last part of a pattern.
  const std::wstring name = in.Text().substr(0, 255), other = in.Text().substr(0, 255);
  Check(MatchesWildcard(name, L"*"), "'*' matches every name");
  if (!HasWildcard(other))
    Check(MatchesWildcard(name, other) == SamePath(name, other), "a plain pattern matches only its own name");
  if (!HasWildcard(name)) Check(MatchesWildcard(name, name), "a name matches itself");

  // Widen the name into a pattern: each character kept, made '?', or begun a run that '*' takes.
  std::wstring pattern;
  for (std::size_t i = 0; i < name.size();) {
    const std::uint8_t how = in.Byte() % 4;
    if (how == 2) {
      pattern += L'?';
      ++i;
    } else if (how == 3) {
      pattern += L'*';
      i += in.In(0, static_cast<std::uint32_t>(name.size() - i));
    } else {
      pattern += name[i++];
    }
  }
  if (in.Bool()) pattern += L'*';
  Check(MatchesWildcard(name, pattern), "a pattern made from a name matches it");
  MatchesWildcard(other, pattern);
  return 0;
}
