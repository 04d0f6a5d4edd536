/*
 * Works out where converted files go: NameOutputs reads the output box into a folder and pattern,
 * and OutputFor applies these to an input.
 */
#include "output_naming.h"

#include "modes.h"
#include "path_parts.h"

// box must not be empty, as its last character is read.
OutputNaming NameOutputs(const std::wstring& box, int mode, FileSystem& files) {
  std::wstring pattern = LastPart(box);
  if (pattern.find(L'*') != std::wstring::npos) {
    // "*.*" keeps each input's name and gives it the type the mode writes.
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, L".*") == 0)
      pattern.replace(pattern.size() - 1, 1, OutputExtension(mode));
    // In Media mode "D:\Out\*.*" gives "D:\Out" and "*.mp3", so "C:\a.wav" becomes "D:\Out\a.mp3".
    return {false, FolderOf(box), pattern};
  }
  if (box.back() == L'\\' || files.IsFolder(box))
    return {false, box.back() == L'\\' ? FolderOf(box) : box, L"*." + OutputExtension(mode)};
  return {};
}

std::wstring OutputFor(const OutputNaming& naming, const std::wstring& input) {
  std::wstring name = naming.pattern;
  const std::wstring replacement = NameWithoutExtension(input);
  // Resumes after the inserted text, so nothing in it is taken for a star.
  for (std::size_t star = name.find(L'*'); star != std::wstring::npos; star = name.find(L'*', star + replacement.size()))
    name.replace(star, 1, replacement);
  return JoinPath(naming.folder, name);
}
