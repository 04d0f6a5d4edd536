// How paths are checked and completed before they reach the converter library.
#pragma once

#include <string>

// True when the text after the path's last '.' equals, ignoring case, an entry of the
// comma-separated list.
bool HasExtension(const std::wstring& path, const std::wstring& extensions);
// Appends "." + extension unless the path already ends in it.
std::wstring WithExtension(const std::wstring& path, const std::wstring& extension);
// The output as the library gets it: ".mp3" added in CD mode and ".jpg" in Image mode unless the
// path ends in it; Media mode passes it as entered.
std::wstring ConvertedOutputPath(int mode, const std::wstring& path);
// "D:\Track03" -> "D:\Track03.cda": ".cda" goes in at character 10, or at the end of a shorter text.
std::wstring WithCdaSuffix(const std::wstring& trackText);
// The input a job of the mode hands to the library: a CD track gets ".cda".
std::wstring JobInputPath(int mode, const std::wstring& input);
// The program's folder, backslash kept, then "Help.chm"; just "Help.chm" without a folder.
std::wstring HelpFilePath(const std::wstring& programPath);
// The program file's name without folder and extension.
std::wstring ProgramName(const std::wstring& programPath);
