#include "explorer_order.h"

#include "case_fold.h"

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The digit run starting at i, without its leading zeros; i ends after the run.
std::wstring NumberAt(const std::wstring& text, std::size_t& i) {
  while (i < text.size() && text[i] == L'0') ++i;
  const std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return text.substr(start, i - start);
}

int Compare(const std::wstring& a, const std::wstring& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::wstring x = NumberAt(a, i);
      const std::wstring y = NumberAt(b, j);
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (x != y) return x < y ? -1 : 1;
      continue;
    }
    const wchar_t x = FoldCase(a[i++]);
    const wchar_t y = FoldCase(b[j++]);
    if (x != y) return x < y ? -1 : 1;
  }
  const std::size_t restA = a.size() - i, restB = b.size() - j;
  if (restA != restB) return restA < restB ? -1 : 1;
  return 0;
}

}  // namespace

bool ExplorerLess(const std::wstring& a, const std::wstring& b) {
  const int order = Compare(a, b);
  return order != 0 ? order < 0 : a < b;
}
