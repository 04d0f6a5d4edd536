// How the paths the user chose reach the converter library, whose records carry texts in the
// system's ANSI code page, at most kLibraryPathBytes with the closing zero. A path the code page
// cannot hold, or that is too long in its bytes, goes by its short (8.3) form; an output, by the
// short form of its folder with its own name or, failing that, a stand-in name the code page
// holds, which takes the chosen name once the job has ended well. The first form that fits goes.
#pragma once

#include <optional>
#include <string>

#include "orvina/ports/ansi_codec.h"
#include "orvina/ports/file_names.h"
#include "orvina/ports/file_system.h"

inline constexpr std::size_t kLibraryPathBytes = 260;
inline constexpr wchar_t kOutputIsInput[] = L"The output file is the input file; nothing was converted. Choose another output.";

struct LibraryPath {
  std::wstring chosen;
  std::string text;      // what the record points at
  std::wstring written;  // the stand-in the library writes instead of an output; empty when none
};

struct LibraryPathChoice {
  std::optional<LibraryPath> path;
  std::wstring refusal;  // why not, and the way out, when there is no path
  bool tooLong = false;  // the refusal is for the length, not for the characters
};

LibraryPathChoice InputForLibrary(const std::wstring& input, const AnsiCodec& codec, FileNames& names);
LibraryPathChoice OutputForLibrary(const std::wstring& output, const AnsiCodec& codec, FileNames& names);

// Both paths of one file's conversion, or the refusal of the first that cannot go.
struct LibraryJobPaths {
  LibraryPath input;
  LibraryPath output;
  std::wstring refused;  // the path refused; empty when both can go
  std::wstring refusal;
  bool inList = false;  // the refusal is told in the list, not in a box
};

// A stand-in output that is the input file, as files asks the system, is refused.
LibraryJobPaths JobPathsForLibrary(const std::wstring& input, const std::wstring& output, const AnsiCodec& codec,
                                   FileNames& names, FileSystem& files);
