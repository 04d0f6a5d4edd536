// Command lines for the engine: each argument quoted so that the child's parser gives it back
// unchanged, and file names behind the file: protocol so none can be read as an option.
#pragma once

#include <string>
#include <vector>

std::wstring QuoteArgument(const std::wstring& argument);
// The program's path first (quoted as a whole; the platform does not unescape it), then the arguments.
std::wstring BuildCommandLine(const std::wstring& program, const std::vector<std::wstring>& arguments);
std::wstring FileArgument(const std::wstring& path);
