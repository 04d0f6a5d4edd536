#include "drop_rules.h"

#include "modes.h"
#include "resource.h"

DropOutcome DecideDrop(int mode, DropSpot spot, const std::vector<DroppedFile>& files) {
  if (mode == kModeNone) return {0, L"Choose a conversion mode before dropping a file."};
  if (files.size() != 1)
    return {0, L"Drop one file at a time; " + std::to_wstring(files.size()) + L" were dropped, and none was taken."};
  if (files[0].folder) return {0, L"A folder cannot be converted; drop a file instead of " + files[0].path + L"."};
  if (spot == DropSpot::OutputBox) return {IDC_OUTPUT_PATH, {}};
  // A CD mode input is a track of the disc, which only the track dialog chooses.
  if (mode == kModeCd)
    return {0, L"In CD mode a file can only be dropped on the output box; choose the track with Browse."};
  return {IDC_INPUT_PATH, {}};
}
