#include "case_fold.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Lower-case letters and what they fold to: every character from first to last, or every second
// one where the script alternates upper and lower case. Letters whose upper case is a plain ASCII
// letter or one of another script (dotless i, long s, micro sign) stay as they are, as the file
// system keeps them apart.
struct FoldRange {
  char32_t first;
  char32_t last;
  int delta;
  int step;
};

constexpr FoldRange kRanges[] = {
    {0x0061, 0x007A, -32, 1},  // Basic Latin
    {0x00E0, 0x00F6, -32, 1},  // Latin-1
    {0x00F8, 0x00FE, -32, 1},
    {0x00FF, 0x00FF, 0x0178 - 0x00FF, 1},
    {0x0101, 0x012F, -1, 2},  // Latin Extended-A
    {0x0133, 0x0137, -1, 2},
    {0x013A, 0x0148, -1, 2},
    {0x014B, 0x0177, -1, 2},
    {0x017A, 0x017E, -1, 2},
    {0x0183, 0x0185, -1, 2},  // Latin Extended-B
    {0x01A1, 0x01A5, -1, 2},
    {0x01CE, 0x01DC, -1, 2},
    {0x01DF, 0x01EF, -1, 2},
    {0x01F9, 0x021F, -1, 2},
    {0x0223, 0x0233, -1, 2},
    {0x03AC, 0x03AC, 0x0386 - 0x03AC, 1},  // Greek
    {0x03AD, 0x03AF, 0x0388 - 0x03AD, 1},
    {0x03B1, 0x03C1, -32, 1},
    {0x03C2, 0x03C2, 0x03A3 - 0x03C2, 1},  // final sigma
    {0x03C3, 0x03CB, -32, 1},
    {0x03CC, 0x03CC, 0x038C - 0x03CC, 1},
    {0x03CD, 0x03CE, 0x038E - 0x03CD, 1},
    {0x03D9, 0x03EF, -1, 2},
    {0x0430, 0x044F, -32, 1},  // Cyrillic
    {0x0450, 0x045F, -80, 1},
    {0x0461, 0x0481, -1, 2},
    {0x048B, 0x04BF, -1, 2},
    {0x04C2, 0x04CE, -1, 2},
    {0x04CF, 0x04CF, 0x04C0 - 0x04CF, 1},
    {0x04D1, 0x052F, -1, 2},
    {0x0561, 0x0586, -48, 1},  // Armenian
    {0x1E01, 0x1E95, -1, 2},   // Latin Extended Additional
    {0x1EA1, 0x1EFF, -1, 2},
    {0x2170, 0x217F, -16, 1},  // Roman numerals
    {0x24D0, 0x24E9, -26, 1},  // circled letters
    {0xFF41, 0xFF5A, -32, 1},  // full-width Latin
};

using FoldTable = std::array<char16_t, 0x10000>;

FoldTable MakeTable() {
  FoldTable table;
  for (std::size_t c = 0; c < table.size(); ++c) table[c] = static_cast<char16_t>(c);
  for (const FoldRange& range : kRanges)
    for (char32_t c = range.first; c <= range.last; c += static_cast<char32_t>(range.step))
      table[c] = static_cast<char16_t>(static_cast<int>(c) + range.delta);
  return table;
}

}  // namespace

wchar_t FoldCase(wchar_t c) {
  static const FoldTable table = MakeTable();
  const auto code = static_cast<std::uint32_t>(c);
  // Characters beyond the first plane (surrogate pairs where wchar_t is 16 bits) have no case here.
  return code < table.size() ? static_cast<wchar_t>(table[code]) : c;
}

bool EqualFolded(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return FoldCase(x) == FoldCase(y); });
}

int CompareFolded(const std::wstring& a, const std::wstring& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<std::uint32_t>(FoldCase(a[i])), y = static_cast<std::uint32_t>(FoldCase(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
