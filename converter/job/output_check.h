// Whether a file the engine finished is whole: the signature of its type at the start and, where
// the type records its own length, a length that matches the file.
#pragma once

#include "converter/ports/file_ends.h"

#include <string>

// type is the output's extension in lower case with its dot (".mp3", ".jpg"); a type not known
// here only has to be non-empty.
bool IsWholeFile(const std::wstring& type, const FileEnds& file);
