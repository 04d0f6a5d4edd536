// Names in the order Explorer lists them: letters without regard to case, digits by value.
#pragma once

#include <string>

// "Track2" before "track10"; names equal but for case keep a fixed order.
bool ExplorerLess(const std::wstring& a, const std::wstring& b);
