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
// The same file for Windows: equal but for letter case.
bool SamePath(const std::wstring& a, const std::wstring& b);
