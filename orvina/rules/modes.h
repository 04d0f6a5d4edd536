// The conversion modes (m_nMode) and sample rates (m_nSampleRate) of the main window, and the file
// types each mode reads and writes.
#pragma once

#include <string>
#include <vector>

inline constexpr int kModeNone = 0;
inline constexpr int kModeMedia = 1;
inline constexpr int kModeCd = 2;
inline constexpr int kModeImage = 3;

inline constexpr int kRate8K = 1;
inline constexpr int kRate16K = 2;

// A type a mode takes from a folder, and what in the engine reads it: its container reader and,
// for a picture, its decoder. A type with no reader is still taken, so that its file fails with
// the line that says why instead of being left out unseen.
struct FolderType {
  const wchar_t* extension;
  int mode;
  const char* demuxer;
  const char* decoder;
};
const std::vector<FolderType>& FolderTypes();

// The extensions of FolderTypes() for the mode, as a comma-separated list for HasExtension.
std::wstring InputExtensions(int mode);

// "mp3" in Media and CD mode, "jpg" in Image mode: what a folder or "*.*" output takes.
inline std::wstring OutputExtension(int mode) { return mode == kModeImage ? L"jpg" : L"mp3"; }
