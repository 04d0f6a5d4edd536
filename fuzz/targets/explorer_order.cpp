// Explorer order on names the input makes, of letters of any case and script, digit runs with
// leading zeros, and the characters around them: it is a strict weak order on every triple, so
// that sorting with it is defined, and a sorted list is in that order.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"
#include "orvina/rules/explorer_order.h"

namespace {

// Short names from a small alphabet meet each other's digits and letters often.
std::wstring Name(FuzzInput& in) {
  static const wchar_t kAlphabet[] = {L'0', L'1', L'2', L'9', L'a', L'A', L'b', L'z', L'Z', L' ', L'.', L'-', L'_', L'~',
                                      0x00C9, 0x00E9, 0x0130, 0x0660, 0xFF10, L'\\', L':', L'!'};
  std::wstring name;
  for (std::uint32_t length = in.In(0, 12); length > 0; --length) {
    const std::uint8_t b = in.Byte();
    name += b < 0xC0 ? kAlphabet[b % std::size(kAlphabet)] : in.Char();
  }
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  std::vector<std::wstring> names;
  for (std::uint32_t count = in.In(3, 12); count > 0; --count) names.push_back(Name(in));
  const auto less = [](const std::wstring& a, const std::wstring& b) { return ExplorerLess(a, b); };
  const auto equivalent = [&](const std::wstring& a, const std::wstring& b) { return !less(a, b) && !less(b, a); };
  for (const auto& a : names) {
    Check(!less(a, a), "irreflexive");
    for (const auto& b : names) {
      Check(!(less(a, b) && less(b, a)), "asymmetric");
      for (const auto& c : names) {
        if (less(a, b) && less(b, c)) Check(less(a, c), "transitive");
        if (equivalent(a, b) && equivalent(b, c)) Check(equivalent(a, c), "equivalence is transitive");
      }
    }
  }
  std::sort(names.begin(), names.end(), less);
  Check(std::is_sorted(names.begin(), names.end(), less), "a sorted list is in Explorer order");
  return 0;
}
