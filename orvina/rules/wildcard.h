// The command prompt's wildcards in a file name: '*' any run of characters, '?' any one.
#pragma once

#include <string>

// Without regard to case, as Windows compares file names.
bool MatchesWildcard(const std::wstring& name, const std::wstring& pattern);
bool HasWildcard(const std::wstring& text);
