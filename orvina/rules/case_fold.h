// The one way Orvina folds letter case when it compares file names and extensions: each letter
// to its simple upper case, as the file system folds names, for every script the table holds.
#pragma once

#include <string>

// The letter as compared without regard to case.
wchar_t FoldCase(wchar_t c);
// Equal but for letter case.
bool EqualFolded(const std::wstring& a, const std::wstring& b);
// Below 0 when a comes first, 0 when the two are equal but for letter case, above 0 otherwise:
// the order of the folded texts, character by character.
int CompareFolded(const std::wstring& a, const std::wstring& b);
