// Where the outputs of a press go: one file as typed, or a folder and a name pattern whose '*'
// stands for each input's name without extension.
#pragma once

#include <string>

#include "orvina/ports/file_system.h"

struct OutputNaming {
  bool typedFile = true;
  std::wstring folder;
  std::wstring pattern;
};

// A pattern names itself, and ".*" at its end stands for the mode's extension; a folder takes the
// mode's "*.mp3" or "*.jpg".
OutputNaming NameOutputs(const std::wstring& box, int mode, FileSystem& files);
// The output of one input under a folder and pattern.
std::wstring OutputFor(const OutputNaming& naming, const std::wstring& input);
