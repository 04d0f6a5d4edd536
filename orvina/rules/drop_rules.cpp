#include "drop_rules.h"

#include <algorithm>

#include "modes.h"
#include "quoted_list.h"

DropOutcome DecideDrop(int mode, DropSpot spot, const std::vector<DroppedFile>& files) {
  if (mode == kModeNone) return {DropBox::None, {}, L"Choose a conversion mode before dropping a file."};
  // The output box takes one file, or a folder the outputs go to.
  if (spot == DropSpot::OutputBox) {
    if (files.size() == 1) return {DropBox::Output, files[0].path, {}};
    return {DropBox::None, {}, L"The output box takes one file or folder; " + std::to_wstring(files.size()) +
                                   L" were dropped, and none was taken. Drop several files on the input box."};
  }
  // A CD mode input is a track of the disc, which only the track dialog chooses.
  if (mode == kModeCd)
    return {DropBox::None, {},
            L"In CD mode a file can only be dropped on the output box; choose the track with Browse."};
  // One file, or a folder whose files all convert.
  if (files.size() == 1) return {DropBox::Input, files[0].path, {}};
  const auto folder = std::find_if(files.begin(), files.end(), [](const DroppedFile& file) { return file.folder; });
  if (folder != files.end())
    return {DropBox::None, {},
            L"Drop several files or one folder; " + folder->path + L" came with other items, and none was taken."};
  std::vector<std::wstring> paths;
  for (const DroppedFile& file : files) paths.push_back(file.path);
  return {DropBox::Input, QuotedList(paths), {}};
}
