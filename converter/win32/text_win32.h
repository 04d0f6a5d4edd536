// Text between the library's interface (the system's ANSI code page), the engine (UTF-8) and
// the wide strings used inside.
#pragma once

#include <string>

std::wstring FromAnsi(const char* text);
std::string ToAnsi(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);
