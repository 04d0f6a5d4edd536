#include "explorer_order.h"

#include <string_view>

#include "case_fold.h"

namespace {

// The unaccented letter of each folded letter from U+00C0 to U+017F; a blank where it has none.
constexpr std::wstring_view kBaseLetters =
    L"AAAAAA CEEEEIIIIDNOOOOO OUUUUY  AAAAAA CEEEEIIIIDNOOOOO OUUUUY Y"  // Latin-1
    L"AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII  JJKK LLLLLLLLLLNNNNNN   OOOOOO  RRRRRRSSSSSSSSTTTTTT"
    L"UUUUUUUUUUUUWWYYYZZZZZZ ";  // Latin Extended-A
constexpr wchar_t kFirstAccented = 0x00C0;
static_assert(kBaseLetters.size() == 0x0180 - kFirstAccented);

wchar_t Folded(wchar_t c) { return FoldCase(c); }

wchar_t Unaccented(wchar_t c) {
  const wchar_t folded = FoldCase(c);
  if (folded < kFirstAccented || static_cast<std::size_t>(folded - kFirstAccented) >= kBaseLetters.size())
    return folded;
  const wchar_t base = kBaseLetters[static_cast<std::size_t>(folded - kFirstAccented)];
  return base == L' ' ? folded : base;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The digit run starting at i, without its leading zeros; i ends after the run.
std::wstring NumberAt(const std::wstring& text, std::size_t& i) {
  while (i < text.size() && text[i] == L'0') ++i;
  const std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return text.substr(start, i - start);
}

// The order with each letter as letterOf gives it.
int Compare(const std::wstring& a, const std::wstring& b, wchar_t (*letterOf)(wchar_t)) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::wstring x = NumberAt(a, i);
      const std::wstring y = NumberAt(b, j);
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (x != y) return x < y ? -1 : 1;
      continue;
    }
    const wchar_t x = letterOf(a[i++]);
    const wchar_t y = letterOf(b[j++]);
    if (x != y) return x < y ? -1 : 1;
  }
  const std::size_t restA = a.size() - i, restB = b.size() - j;
  if (restA != restB) return restA < restB ? -1 : 1;
  return 0;
}

}  // namespace

bool ExplorerLess(const std::wstring& a, const std::wstring& b) {
  if (const int order = Compare(a, b, Unaccented); order != 0) return order < 0;
  if (const int order = Compare(a, b, Folded); order != 0) return order < 0;
  return a < b;
}
