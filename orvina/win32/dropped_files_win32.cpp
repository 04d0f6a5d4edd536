/*
 * Lets a dialog receive shell drops and turns a drop handle into paths, each with a folder flag,
 * plus the place where it landed. AcceptDroppedFiles comes first; TakeDroppedFiles then uses up
 * one handle, which is invalid afterwards.
 */
#include "dropped_files_win32.h"

#include "orvina/window/resource.h"

namespace {

// The message with which the system copies a drop's data into an elevated window's process.
constexpr UINT kCopyGlobalData = 0x0049;

bool Inside(HWND dialog, int id, POINT screenPoint) {
  RECT box;
  return GetWindowRect(GetDlgItem(dialog, id), &box) && PtInRect(&box, screenPoint);
}

}  // namespace

void AcceptDroppedFiles(HWND dialog) {
  DragAcceptFiles(dialog, TRUE);
  for (UINT message : {static_cast<UINT>(WM_DROPFILES), static_cast<UINT>(WM_COPYDATA), kCopyGlobalData})
    ChangeWindowMessageFilterEx(dialog, message, MSGFLT_ALLOW, nullptr);
}

std::vector<DroppedFile> TakeDroppedFiles(HWND dialog, HDROP drop, DropSpot& spot) {
  POINT point = {};
  DragQueryPoint(drop, &point);
  // The drop point is in client coordinates, while Inside compares with screen ones.
  ClientToScreen(dialog, &point);
  spot = Inside(dialog, IDC_INPUT_PATH, point)    ? DropSpot::InputBox
         : Inside(dialog, IDC_OUTPUT_PATH, point) ? DropSpot::OutputBox
                                                  : DropSpot::Elsewhere;
  std::vector<DroppedFile> files;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    // The length leaves out the NUL that the call also writes, hence one more; the resize drops it
    // again.
    std::wstring path(length + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), length + 1));
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // An item whose attributes cannot be read counts as a file.
    files.push_back({path, attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  }
  DragFinish(drop);
  return files;
}
