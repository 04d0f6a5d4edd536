// Files dropped on the main window from a file manager.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "orvina/rules/drop_rules.h"

// Lets drops reach the window, also when it runs elevated and the file manager does not.
void AcceptDroppedFiles(HWND dialog);
// The drop's files, each read whole whatever its length, and where on the dialog it landed. The
// drop is freed.
std::vector<DroppedFile> TakeDroppedFiles(HWND dialog, HDROP drop, DropSpot& spot);
