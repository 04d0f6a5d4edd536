// A Windows path's folder and last part, as the batch rules take paths apart and put them together.
#pragma once

#include <string>

// Everything before the last backslash ("C:\Music\a.wav" -> "C:\Music"; a root keeps its
// backslash: "D:\Track*" -> "D:\", "\*.wav" -> "\"); a drive's current folder "C:" in "C:a.wav";
// empty for a name alone.
std::wstring FolderOf(const std::wstring& path);
// Everything after the folder.
std::wstring LastPart(const std::wstring& path);
// The last part without its extension: "C:\Music\03 Song.flac" -> "03 Song", "D:\Track03" -> "Track03".
std::wstring NameWithoutExtension(const std::wstring& path);
// folder + "\" + name, with one backslash between them; none after "C:", which names the drive's
// current folder, not its root.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
// The same text to the file system: equal but for letter case. Whether two paths name one file is
// SameFile's answer.
bool SamePath(const std::wstring& a, const std::wstring& b);
// The blanks and dots a typed path ends in taken off, as the system takes them off the last part
// when it opens the path: "C:\Out " -> "C:\Out". A last part "." or ".." names a folder and stays.
std::wstring TrimmedAsTheSystemDoes(const std::wstring& path);
