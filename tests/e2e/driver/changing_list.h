// Reading a list box that the program may be emptying and refilling while it is read.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// Each item is read into a buffer far longer than any line of our programs, so an item that
// changed between asking its length and fetching its text cannot overrun the buffer.
std::vector<std::wstring> ChangingListLines(HWND dialog, int listId);

}  // namespace e2e
