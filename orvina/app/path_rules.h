// How paths are checked and completed before they reach the converter library.
#pragma once

#include <string>

// True when the text after the path's last '.' equals, ignoring case, an entry of the
// comma-separated list.
bool HasExtension(const std::wstring& path, const std::wstring& extensions);
// Appends "." + extension unless the path already ends in it.
std::wstring WithExtension(const std::wstring& path, const std::wstring& extension);
// "D:\Track03" -> "D:\Track03.cda": ".cda" goes in at character 10, or at the end of a shorter text.
std::wstring WithCdaSuffix(const std::wstring& trackText);
// The paths a job of the mode hands to the library: a CD track gets ".cda", a CD output ".mp3" and
// an Image output ".jpg" when they lack them.
std::wstring JobInputPath(int mode, const std::wstring& input);
std::wstring JobOutputPath(int mode, const std::wstring& output);
// The program's folder, backslash kept, then "Help.chm"; just "Help.chm" without a folder.
std::wstring HelpFilePath(const std::wstring& programPath);
// The program file's name without folder and extension.
std::wstring ProgramName(const std::wstring& programPath);
