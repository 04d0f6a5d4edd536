// The one way Orvina folds letter case when it compares file names and extensions.
#pragma once

#include <string>

// The letter as compared without regard to case.
wchar_t FoldCase(wchar_t c);
// Equal but for letter case.
bool EqualFolded(const std::wstring& a, const std::wstring& b);
