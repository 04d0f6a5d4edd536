#include "choose_bin_file.h"

#include <algorithm>

int ChooseBinFile(FileChooser& chooser, wchar_t* path, int capacity) {
  if (path == nullptr || capacity <= 0) return 0;
  OpenFileRequest request;
  request.filterName = kBinFilterName;
  request.filterPattern = kBinFilterPattern;
  request.file.assign(path, std::find(path, path + capacity, L'\0'));
  const std::size_t lastSlash = request.file.rfind(L'\\');
  request.folder = lastSlash == std::wstring::npos ? request.file : request.file.substr(0, lastSlash + 1);
  request.title = kBinChooserTitle;
  request.flags = kBinChooserFlags;

  const std::optional<std::wstring> chosen = chooser.ChooseOpenFile(request);
  if (!chosen) return 0;
  const std::size_t kept = std::min(chosen->size(), static_cast<std::size_t>(capacity) - 1);
  std::copy_n(chosen->begin(), kept, path);
  path[kept] = L'\0';
  return 1;
}
