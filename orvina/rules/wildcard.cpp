#include "wildcard.h"

#include "case_fold.h"

namespace {

bool SameLetter(wchar_t a, wchar_t b) { return FoldCase(a) == FoldCase(b); }

}  // namespace

bool MatchesWildcard(const std::wstring& name, const std::wstring& pattern) {
  std::size_t n = 0, p = 0;
  // Where the last '*' was and how much of the name it has taken so far, to widen it on a mismatch.
  std::size_t star = std::wstring::npos, taken = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || (pattern[p] != L'*' && SameLetter(pattern[p], name[n])))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      taken = n;
    } else if (star != std::wstring::npos) {
      p = star + 1;
      n = ++taken;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

bool HasWildcard(const std::wstring& text) { return text.find_first_of(L"*?") != std::wstring::npos; }
