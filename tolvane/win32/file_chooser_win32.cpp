#include "isp_ports_win32.h"

#include <commdlg.h>

#include <algorithm>

std::optional<std::wstring> Win32FileChooser::ChooseOpenFile(const OpenFileRequest& request) {
  wchar_t file[MAX_PATH] = {};
  std::copy_n(request.file.begin(), std::min<std::size_t>(request.file.size(), MAX_PATH - 1), file);
  // Name and pattern, each terminated, and an empty pair to end the list.
  std::wstring filter = request.filterName + L'\0' + request.filterPattern + L'\0' + L'\0';

  OPENFILENAMEW record = {};
  // The record without its later extensions, as the flags and fields used here expect.
  record.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
  record.hwndOwner = m_owner;
  record.lpstrFilter = filter.c_str();
  record.nFilterIndex = 0;
  record.lpstrFile = file;
  record.nMaxFile = MAX_PATH;
  record.lpstrInitialDir = request.folder.c_str();
  record.lpstrTitle = request.title.c_str();
  record.Flags = request.flags;
  if (!GetOpenFileNameW(&record)) return std::nullopt;
  // Without OFN_NOCHANGEDIR the current folder follows the chosen file; a relative "BadpixelFile"
  // relies on that, and not every system's dialog does it for a typed path.
  if (!(record.Flags & OFN_NOCHANGEDIR) && record.nFileOffset > 0) {
    const std::wstring folder(file, record.nFileOffset);
    SetCurrentDirectoryW(folder.c_str());
  }
  return std::wstring(file);
}
