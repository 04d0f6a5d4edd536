// The file types each mode takes from a folder: the types its Open dialog lists first.
#pragma once

#include <string>

// A comma-separated list for HasExtension.
std::wstring InputExtensions(int mode);
