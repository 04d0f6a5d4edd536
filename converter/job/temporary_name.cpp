/*
 * Builds the names of temporary files and reads them back. TemporaryOwner takes apart what
 * TemporaryName puts together, so both must keep to the same prefix, suffix and number form;
 * IsLeftTemporary then asks whether the owner still runs.
 */
#include "converter/job/temporary_name.h"

namespace {

constexpr wchar_t kPrefix[] = L"~orvina-";
constexpr wchar_t kSuffix[] = L".tmp";

// Digits as TemporaryName writes them: no sign, no leading zero, within 32 bits.
std::optional<std::uint32_t> Decimal(const std::wstring& text) {
  // Ten digits hold 4294967295 and cannot overflow the 64-bit sum; "0" passes, "07" does not.
  if (text.empty() || text.size() > 10 || (text[0] == L'0' && text.size() > 1)) return std::nullopt;
  std::uint64_t value = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - L'0');
  }
  if (value > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

std::wstring TemporaryName(std::uint32_t processId, std::uint32_t serial) {
  return kPrefix + std::to_wstring(processId) + L"-" + std::to_wstring(serial) + kSuffix;
}

std::wstring TemporarySearchPattern() { return std::wstring(kPrefix) + L"*" + kSuffix; }

std::optional<std::uint32_t> TemporaryOwner(const std::wstring& fileName) {
  const std::wstring prefix = kPrefix, suffix = kSuffix;
  // The length is tested first, so that prefix and suffix cannot overlap and the subtractions
  // below cannot wrap.
  if (fileName.size() <= prefix.size() + suffix.size() || fileName.compare(0, prefix.size(), prefix) != 0 ||
      fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::nullopt;
  const std::wstring middle = fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
  const auto dash = middle.find(L'-');
  if (dash == std::wstring::npos) return std::nullopt;
  const auto owner = Decimal(middle.substr(0, dash));
  // A second dash fails here: "12-3-4" leaves "3-4", which is no number.
  if (!owner || !Decimal(middle.substr(dash + 1))) return std::nullopt;
  return owner;
}

bool IsLeftTemporary(const std::wstring& fileName, const std::function<bool(std::uint32_t)>& processRuns) {
  const auto owner = TemporaryOwner(fileName);
  return owner && !processRuns(*owner);
}
