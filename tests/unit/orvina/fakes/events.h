// What the recording fakes saw, in one list shared by all of them, so a test can check the order
// of a job's steps.
#pragma once

#include <string>
#include <vector>

using Events = std::vector<std::string>;

inline std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }
