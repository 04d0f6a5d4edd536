// The lines a batch adds to the message list: one before each file, one for each skipped file,
// and the summary at its end.
#pragma once

#include <string>
#include <vector>

// A file kept from running by a stop or a close counts as stopped.
enum class FileOutcome { Converted, Failed, Skipped, Stopped };

// "File 3 of 12: C:\Music\Album\03 Song.flac"
std::wstring FileLine(std::size_t index, std::size_t total, const std::wstring& input);
std::wstring SkippedLine(const std::wstring& input);
// "2 hidden or system files were left out, as Explorer does not show them."
std::wstring HiddenFilesLine(std::size_t count);
// "3 files of other types were left out: .txt, .nfo."
std::wstring OtherTypesLine(std::size_t count, const std::vector<std::wstring>& extensions);
// The lines that say which files a folder or pattern left out, none when it took every file.
std::vector<std::wstring> LeftOutLines(std::size_t hidden, std::size_t otherTypes,
                                       const std::vector<std::wstring>& extensions);
// "12 files: 10 converted, 1 failed, 1 skipped.", then the failed and the skipped files by name.
std::vector<std::wstring> SummaryLines(const std::vector<std::wstring>& inputs, const std::vector<FileOutcome>& outcomes);
