#include "output_naming.h"

#include "modes.h"
#include "path_parts.h"

OutputNaming NameOutputs(const std::wstring& box, int mode, FileSystem& files) {
  if (LastPart(box).find(L'*') != std::wstring::npos) return {false, FolderOf(box), LastPart(box)};
  if (box.back() == L'\\' || files.IsFolder(box))
    return {false, box.back() == L'\\' ? FolderOf(box) : box, mode == kModeImage ? L"*.jpg" : L"*.mp3"};
  return {};
}

std::wstring OutputFor(const OutputNaming& naming, const std::wstring& input) {
  std::wstring name = naming.pattern;
  const std::wstring replacement = NameWithoutExtension(input);
  for (std::size_t star = name.find(L'*'); star != std::wstring::npos; star = name.find(L'*', star + replacement.size()))
    name.replace(star, 1, replacement);
  return JoinPath(naming.folder, name);
}
