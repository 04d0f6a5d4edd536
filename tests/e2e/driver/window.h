// Reading and driving another process's windows by control id.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

std::wstring ClassName(HWND window);
std::wstring Text(HWND window);
std::wstring ItemText(HWND dialog, int id);
bool IsEnabled(HWND dialog, int id);
bool IsChecked(HWND dialog, int id);
std::vector<std::wstring> ListLines(HWND dialog, int listId);
std::vector<std::wstring> ComboLines(HWND dialog, int comboId);
int ListSelection(HWND dialog, int listId);
int ProgressPos(HWND dialog, int progressId);

// A click that returns when the handler has run; only for handlers that open no modal window.
bool Click(HWND dialog, int id);
// A click that returns at once; for buttons whose handler opens a modal window.
void PostClick(HWND dialog, int id);
void PostSysCommand(HWND dialog, WPARAM command);
void PostCommand(HWND dialog, int id, int code);
bool SetItemText(HWND dialog, int id, const std::wstring& text);

// Visible top-level dialogs ("#32770") owned by the given window.
std::vector<HWND> OwnedDialogs(HWND owner);
// Visible top-level dialogs of a process, optionally with the given caption.
std::vector<HWND> ProcessDialogs(DWORD pid, const std::wstring& caption = {});

}  // namespace e2e

namespace e2e {

// The text of a message box (its static control 0xFFFF).
inline std::wstring MessageBoxText(HWND box) { return ItemText(box, 0xFFFF); }
// Types a full path into an open or save file dialog and presses its Open/Save button.
bool ChooseInFileDialog(HWND fileDialog, const std::wstring& path);

}  // namespace e2e
