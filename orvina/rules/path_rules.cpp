/*
 * Checks and completes paths by their text alone, without asking the file system. WithExtension
 * relies on HasExtension, so an ending already there in any letter case isn't added twice.
 * ConvertedOutputPath and JobInputPath choose by mode what is added for the library.
 */
#include "path_rules.h"

#include <algorithm>

#include "case_fold.h"
#include "modes.h"

namespace {

// The list's entries are cut short, as the converter's own parser cuts them.
constexpr std::size_t kMaxExtensionLength = 31;

}  // namespace

bool HasExtension(const std::wstring& path, const std::wstring& extensions) {
  const std::size_t dot = path.rfind(L'.');
  if (dot == std::wstring::npos) return false;
  const std::wstring extension = path.substr(dot + 1);
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = extensions.find(L',', start);
    // For the last entry comma is npos; the difference stays huge, so min gives 31 and substr
    // stops at the end of the list.
    const std::wstring entry = extensions.substr(start, std::min(comma - start, kMaxExtensionLength));
    if (EqualFolded(extension, entry)) return true;
    if (comma == std::wstring::npos) return false;
    start = comma + 1;
  }
}

std::wstring WithExtension(const std::wstring& path, const std::wstring& extension) {
  // With "mp3", "a.MP3" stays and "a.wav" becomes "a.wav.mp3".
  return HasExtension(path, extension) ? path : path + L"." + extension;
}

std::wstring ConvertedOutputPath(int mode, const std::wstring& path) {
  if (mode == kModeCd) return WithExtension(path, L"mp3");
  if (mode == kModeImage) return WithExtension(path, L"jpg");
  return path;
}

std::wstring WithCdaSuffix(const std::wstring& trackText) {
  constexpr std::size_t kTrackTextLength = 10;
  std::wstring path = trackText;
  // std::min keeps the position inside a shorter text, as insert throws beyond the end.
  path.insert(std::min(path.size(), kTrackTextLength), L".cda");
  return path;
}

std::wstring JobInputPath(int mode, const std::wstring& input) {
  return mode == kModeCd ? WithCdaSuffix(input) : input;
}

std::wstring HelpFilePath(const std::wstring& programPath) {
  const std::size_t slash = programPath.rfind(L'\\');
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : programPath.substr(0, slash + 1);
  return folder + L"Help.chm";
}

std::wstring ProgramName(const std::wstring& programPath) {
  const std::size_t slash = programPath.rfind(L'\\');
  std::wstring name = slash == std::wstring::npos ? programPath : programPath.substr(slash + 1);
  // The folder is already off, so a dot in its name cannot be cut at.
  const std::size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  return name;
}
