// What an input's type (its extension) tells before the engine is asked to read it.
#pragma once

#include <optional>
#include <string>

// Lower case, with the dot; empty when the file name has none (a dot in a folder name does not count).
std::wstring ExtensionOf(const std::wstring& path);

// For a type the engine cannot convert, the reason in plain words, to follow "Failed: ".
std::optional<std::wstring> InputRefusal(const std::wstring& input);
