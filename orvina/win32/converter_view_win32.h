// The main window's controls behind ConverterView, for the dialog and for the benchmark.
#pragma once

#include "orvina/ports/converter_view.h"
#include "winui/controls.h"
#include "winui/dialog.h"

// Carries out the view's operations on a dialog that it refers to but does not own, so the dialog
// must outlive it. Attach has to run after the window exists and before the first list or progress
// call. Tasks for the window's thread and the ending of the dialog are handed on to the dialog
// itself.
class Win32ConverterView : public ConverterView {
 public:
  explicit Win32ConverterView(winui::Dialog& dialog) : m_dialog(dialog) {}
  // Binds the list and the bar once the dialog's window exists.
  void Attach();

  void Enable(int id, bool on) override;
  bool IsEnabled(int id) const override;
  void Check(int id, bool on) override;
  std::wstring ItemText(int id) const override;
  void SetItemText(int id, const std::wstring& text) override;
  int LineCount() const override;
  void AddLine(const std::wstring& text) override;
  void DeleteLine(int index) override;
  void SetTopLine(int index) override;
  void ResetList() override;
  void HoldListRedraw(bool hold) override;
  void SetProgress(int percent) override;
  void Repaint() override;
  void StartTimer() override;
  void StopTimer() override;
  bool RunOnWindowThread(const std::function<void()>& task) override { return m_dialog.RunOnDialogThread(task); }
  void RunLater(std::function<void()> task) override { m_dialog.RunLater(std::move(task)); }
  void EndDialog(int result) override { m_dialog.EndDialog(result); }

 private:
  // Asked of the dialog at each use, since the view can be constructed before the window exists.
  HWND Window() const { return m_dialog.Handle(); }
  HWND Item(int id) const { return GetDlgItem(Window(), id); }

  winui::Dialog& m_dialog;
  winui::ListBox m_listInfo;
  winui::ProgressBar m_progress;
};
