/*
 * Carries out the file, message, shell, help and CD track requests of the main window with the
 * system's own dialogs and calls. The dialogs and message boxes take the main window as owner and
 * return once the user has closed them, so the caller stands still meanwhile. Cancel and failure
 * come back as ordinary return values, and help that cannot be shown is passed over silently.
 */
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "file_dialogs.h"
#include "orvina/cd/select_cd_track_dlg.h"
#include "win32_ports.h"
#include "winui/application.h"

namespace {

// These numbers go to the dialog unchanged, so one that differs from the system's bits stops the
// build here.
static_assert(kExistingFileFlags == (OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST));
static_assert(kNewFileFlags ==
              (OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN));

HWND MainWindow() { return winui::Application::Current()->MainWindow(); }

constexpr UINT kDisplayTopic = 0x0000;  // HH_DISPLAY_TOPIC
using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

}  // namespace

bool Win32FileChooser::ChooseFile(const FileDialogRequest& request, std::wstring& path) {
  const std::wstring filter = PlatformFilter(request.filter);
  // The buffer is both the name the dialog starts with and the place for its answer. At most 32767
  // characters are copied in, so the last zero stays as the terminator.
  std::vector<wchar_t> name(32768, L'\0');
  path.copy(name.data(), std::min(path.size(), name.size() - 1));
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = MainWindow();
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.Flags = request.flags;
  const BOOL chosen = request.open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
  // Cancel and a dialog error both end here, with path still as the caller gave it.
  if (!chosen) return false;
  path = name.data();
  return true;
}

void Win32MessageBoxes::Show(const std::wstring& text, const std::wstring& caption, MessageIcon icon) {
  MessageBoxW(MainWindow(), text.c_str(), caption.c_str(), MB_OK | (icon == MessageIcon::Exclamation ? MB_ICONEXCLAMATION : 0));
}

Answer Win32MessageBoxes::Ask(const std::wstring& text, const std::wstring& caption) {
  switch (MessageBoxW(MainWindow(), text.c_str(), caption.c_str(), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES: return Answer::Yes;
    case IDNO: return Answer::No;
    // Also covers a box that could not be shown, where the call gives 0.
    default: return Answer::Cancel;
  }
}

bool Win32Shell::OpenWithShell(const std::wstring& path) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(MainWindow(), L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW returns a number dressed as a handle; values up to 32 are errors.
  return result > 32;
}

std::wstring Win32Shell::ProgramPath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A cut-off path gives a length equal to the buffer's size, so only a smaller one is complete.
    // A path of 300 characters fails at 260 and fits at 520.
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

void Win32Shell::ShowHelp(const std::wstring& helpFile) {
  // The viewer is looked for once per run; when it is missing, Help does nothing from then on.
  static bool looked = false;
  static HtmlHelpFunction htmlHelp = nullptr;
  if (!looked) {
    looked = true;
    // The viewer is never unloaded, because htmlHelp points into it.
    if (HMODULE viewer = LoadLibraryW(L"hhctrl.ocx"))
      htmlHelp = reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void*>(GetProcAddress(viewer, "HtmlHelpW")));
  }
  if (htmlHelp) htmlHelp(MainWindow(), helpFile.c_str(), kDisplayTopic, 0);
}

std::wstring SelectCdTrackPicker::PickTrack() {
  g_selectCDTrackDlg.DoModal(MainWindow());
  return g_selectCDTrackDlg.TrackPath();
}
