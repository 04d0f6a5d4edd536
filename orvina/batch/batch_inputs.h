// What the input box names: one file as typed, or the files of a pattern, a folder, a quoted list
// or, in CD mode, a drive or track pattern, fixed at the press and sorted as Explorer sorts.
#pragma once

#include <string>
#include <vector>

#include "converter/orvina_dll.h"
#include "orvina/ports/file_system.h"

struct InputFiles {
  std::vector<std::wstring> paths;
  // A single file as typed, which is neither looked up nor expanded, as before batches existed.
  bool typedFile = false;
  // The pattern, folder or listed path that matched nothing; then paths is empty.
  std::wstring unmatched;
  // What follows a quote that is never closed; then paths is empty.
  std::wstring unclosedQuote;
  // Files a folder or pattern would have taken but Explorer does not show: hidden or system files.
  std::size_t hiddenSkipped = 0;
  // Files shown in a folder that are of no type the mode takes, and their extensions, each once.
  std::size_t otherTypesSkipped = 0;
  std::vector<std::wstring> otherExtensions;
};

// disc is the table of contents read when the track dialog last ran; its track texts are what a
// CD pattern matches. A box that is one quoted path is that path.
InputFiles ExpandInput(const std::wstring& box, int mode, FileSystem& files, const CdromToc& disc);
