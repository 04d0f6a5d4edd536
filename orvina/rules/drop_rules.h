// Which box the files or folder dropped on the main window fill and with what, or why the drop
// changes nothing.
#pragma once

#include <string>
#include <vector>

// Where on the window a drop landed.
enum class DropSpot { InputBox, OutputBox, Elsewhere };
// The box a drop fills; None when it is refused.
enum class DropBox { None, Input, Output };

struct DroppedFile {
  std::wstring path;
  bool folder;
};

struct DropOutcome {
  DropBox box;
  std::wstring text;    // what the box takes: one path, or the quoted list of several files
  std::wstring reason;  // the list line of a refusal
};

// For a window that is idle: no job runs and no dialog or message box of its handlers is open.
DropOutcome DecideDrop(int mode, DropSpot spot, const std::vector<DroppedFile>& files);
