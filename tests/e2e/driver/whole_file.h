// A file read or written in one go, by its Windows path.
#pragma once

#include <string>

namespace e2e {

// The file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::wstring& path);
// Replaces the file with text; true when all of it was written.
bool WriteWholeFile(const std::wstring& path, const std::string& text);

}  // namespace e2e
