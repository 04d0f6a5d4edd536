/*
 * Shows file dialogs and message boxes, opens files with the shell, finds the program's own path
 * and brings up help. ChooseFile hands the dialog a name buffer; for a multiple selection
 * GrowNameBuffer enlarges it while the dialog is open, and ChosenPaths then turns the result into
 * one string for the caller.
 */
#include "desktop_win32.h"

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "orvina/rules/path_parts.h"
#include "orvina/rules/quoted_list.h"
#include "orvina/window/file_dialogs.h"
#include "winui/application.h"

namespace {

// ChooseFile passes request.flags straight to the dialog, so the port's constants must equal the
// system's bits; a mismatch stops the build here.
static_assert(kExistingFileFlags == (OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST));
static_assert(kNewFileFlags ==
              (OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN));

static_assert(kSeveralFilesFlags == (OFN_EXPLORER | OFN_ALLOWMULTISELECT));

HWND MainWindow() { return winui::Application::Current()->MainWindow(); }

// Grows the name buffer (lCustData) as the user selects, so that any number of chosen names fits.
UINT_PTR CALLBACK GrowNameBuffer(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  // The OPENFILENAMEW comes only with WM_INITDIALOG, so it is kept in the hook window for later
  // selection changes.
  if (message == WM_INITDIALOG) SetWindowLongPtrW(hook, GWLP_USERDATA, lParam);
  if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != CDN_SELCHANGE) return 0;
  auto* dialog = reinterpret_cast<OPENFILENAMEW*>(GetWindowLongPtrW(hook, GWLP_USERDATA));
  const HWND explorer = GetParent(hook);
  const LRESULT folder = SendMessageW(explorer, CDM_GETFOLDERPATH, 0, 0);
  const LRESULT names = SendMessageW(explorer, CDM_GETSPEC, 0, 0);
  if (!dialog || folder < 0 || names < 0) return 0;
  // The box holds the names quoted, so the result needs no more than the folder and the box together.
  const auto needed = static_cast<std::size_t>(folder + names + 2);
  auto* buffer = reinterpret_cast<std::vector<wchar_t>*>(dialog->lCustData);
  if (needed <= buffer->size()) return 0;
  // Resizing may move the storage, so the dialog must be given the new address and size before it
  // writes the names.
  buffer->resize(needed, L'\0');
  dialog->lpstrFile = buffer->data();
  dialog->nMaxFile = static_cast<DWORD>(buffer->size());
  return 0;
}

// Several chosen files come as the folder and then each name, each ended by a NUL.
std::wstring ChosenPaths(const OPENFILENAMEW& dialog) {
  const wchar_t* folder = dialog.lpstrFile;
  // After a single choice a backslash stands before the name and the buffer is already the full
  // path. After several a NUL stands there: with the folder "C:\a" the first name starts at offset
  // 5 and folder[4] is NUL.
  if (dialog.nFileOffset == 0 || folder[dialog.nFileOffset - 1] != L'\0') return folder;
  std::vector<std::wstring> paths;
  // An empty name, made by the second NUL in a row, ends the list.
  for (const wchar_t* name = folder + dialog.nFileOffset; *name; name += wcslen(name) + 1)
    paths.push_back(JoinPath(folder, name));
  return QuotedList(paths);
}

constexpr UINT kDisplayTopic = 0x0000;  // HH_DISPLAY_TOPIC
using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

}  // namespace

bool Win32FileChooser::ChooseFile(const FileDialogRequest& request, std::wstring& path) {
  const std::wstring filter = PlatformFilter(request.filter);
  std::vector<wchar_t> name(32768, L'\0');
  // A path longer than 32767 characters is cut, so that the last element stays the terminating
  // NUL.
  path.copy(name.data(), std::min(path.size(), name.size() - 1));
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = MainWindow();
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.Flags = request.flags;
  if (request.flags & OFN_ALLOWMULTISELECT) {
    dialog.Flags |= OFN_ENABLEHOOK | OFN_ENABLESIZING;
    dialog.lpfnHook = &GrowNameBuffer;
    dialog.lCustData = reinterpret_cast<LPARAM>(&name);
  }
  const BOOL chosen = request.open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
  // A cancelled or failed dialog leaves path as it was.
  if (!chosen) return false;
  path = ChosenPaths(dialog);
  return true;
}

void Win32MessageBoxes::Show(const std::wstring& text, const std::wstring& caption, MessageIcon icon) {
  MessageBoxW(MainWindow(), text.c_str(), caption.c_str(), MB_OK | (icon == MessageIcon::Exclamation ? MB_ICONEXCLAMATION : 0));
}

Answer Win32MessageBoxes::Ask(const std::wstring& text, const std::wstring& caption) {
  switch (MessageBoxW(MainWindow(), text.c_str(), caption.c_str(), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES: return Answer::Yes;
    case IDNO: return Answer::No;
    // This also covers a box that could not be shown, for which the call returns 0.
    default: return Answer::Cancel;
  }
}

bool Win32Shell::OpenWithShell(const std::wstring& path) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(MainWindow(), L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW reports success by a value above 32; the others are error codes.
  return result > 32;
}

std::wstring Win32Shell::ProgramPath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A full buffer means the path was cut: 260 returned for 260 elements leads to another try
    // with 520.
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
    // The library stays loaded, because the static pointer into it serves later calls.
    if (HMODULE viewer = LoadLibraryW(L"hhctrl.ocx"))
      htmlHelp = reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void*>(GetProcAddress(viewer, "HtmlHelpW")));
  }
  if (htmlHelp) htmlHelp(MainWindow(), helpFile.c_str(), kDisplayTopic, 0);
}
