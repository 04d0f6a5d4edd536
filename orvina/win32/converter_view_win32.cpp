/*
 * Turns the view's calls into Win32 operations on the dialog's controls. Controls addressed by id
 * are looked up in the window at each call, while the list and the progress bar go through members
 * that Attach must bind first.
 */
#include "converter_view_win32.h"

#include <commctrl.h>

#include "orvina/window/resource.h"

namespace {

constexpr UINT kTimerPeriodMs = 50;

}  // namespace

void Win32ConverterView::Attach() {
  m_listInfo.Attach(Window(), IDC_INFO_LIST);
  m_progress.Attach(Window(), IDC_PROGRESS);
}

void Win32ConverterView::Enable(int id, bool on) { EnableWindow(Item(id), on ? TRUE : FALSE); }

bool Win32ConverterView::IsEnabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }

void Win32ConverterView::Check(int id, bool on) { CheckDlgButton(Window(), id, on ? BST_CHECKED : BST_UNCHECKED); }

std::wstring Win32ConverterView::ItemText(int id) const {
  winui::Control control;
  control.Attach(Window(), id);
  return control.Text();
}

void Win32ConverterView::SetItemText(int id, const std::wstring& text) { SetDlgItemTextW(Window(), id, text.c_str()); }

int Win32ConverterView::LineCount() const { return m_listInfo.Count(); }

void Win32ConverterView::AddLine(const std::wstring& text) { m_listInfo.AddString(text); }

void Win32ConverterView::DeleteLine(int index) { m_listInfo.DeleteString(index); }

void Win32ConverterView::SetTopLine(int index) { m_listInfo.SetTopIndex(index); }

void Win32ConverterView::ResetList() { m_listInfo.ResetContent(); }

// The flag is inverted: holding turns redrawing off, so each hold needs a matching release before
// new lines show.
void Win32ConverterView::HoldListRedraw(bool hold) { m_listInfo.SetRedraw(!hold); }

void Win32ConverterView::SetProgress(int percent) { m_progress.SetPos(percent); }

void Win32ConverterView::Repaint() { UpdateWindow(Window()); }

// With no callback the ticks arrive as WM_TIMER messages of the window, at most about 20 a second
// (1000 / 50).
void Win32ConverterView::StartTimer() { SetTimer(Window(), IDT_PROGRESS, kTimerPeriodMs, nullptr); }

void Win32ConverterView::StopTimer() { KillTimer(Window(), IDT_PROGRESS); }
