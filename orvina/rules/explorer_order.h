// Names in the order Explorer lists them, where the system cannot be asked: letters without regard
// to case or accent, digits by value.
#pragma once

#include <string>

// "Track2" before "track10", "Äpfel" before "Zebra", "арбуз" before "Яблоко"; names equal but for
// accents come unaccented first, and names equal but for case keep a fixed order.
bool ExplorerLess(const std::wstring& a, const std::wstring& b);
