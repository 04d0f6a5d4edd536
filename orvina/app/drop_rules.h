// Which box the files or folder dropped on the main window fill and with what, or why the drop
// changes nothing.
#pragma once

#include <string>
#include <vector>

enum class DropSpot { InputBox, OutputBox, Elsewhere };

struct DroppedFile {
  std::wstring path;
  bool folder;
};

struct DropOutcome {
  int box;              // IDC_INPUT_PATH or IDC_OUTPUT_PATH; 0 when the drop is refused
  std::wstring text;    // what the box takes: one path, or the quoted list of several files
  std::wstring reason;  // the list line of a refusal
};

// For a window that is idle: no job runs and no file dialog is open.
DropOutcome DecideDrop(int mode, DropSpot spot, const std::vector<DroppedFile>& files);
