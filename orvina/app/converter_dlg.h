// Orvina's main window: binds the controls and hands every rule to ConverterDialogLogic.
#pragma once

#include "converter_dialog_logic.h"
#include "converter_view.h"
#include "win32_ports.h"
#include "winui/controls.h"
#include "winui/dialog.h"

// The window plays two parts: it is the dialog that Windows sends messages to, and the
// ConverterView through which the logic changes the controls. A click goes through a one-line
// handler to m_logic, and the answer comes back through the overrides below. ConverterView is a
// private base, so code outside the class cannot work the controls that way.
class CConverterDlg : public winui::Dialog, private ConverterView {
 public:
  CConverterDlg();

 protected:
  void DoDataExchange() override;
  BOOL OnInitDialog() override;
  bool OnCommand(WORD id, WORD code) override;
  void OnOK() override;
  void OnCancel() override;
  bool OnSysCommand(WPARAM command) override;
  bool OnPaint() override { return PaintMinimisedIcon(m_hIcon); }
  HICON OnQueryDragIcon() override { return m_hIcon; }
  void OnTimer(UINT_PTR id) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

 private:
  void OnMediaMode() { m_logic.OnMode(kModeMedia); }
  void OnCdMode() { m_logic.OnMode(kModeCd); }
  void OnImageMode() { m_logic.OnMode(kModeImage); }
  void OnRate8K() { m_logic.OnRate8K(); }
  void OnRate16K() { m_logic.OnRate16K(); }
  void OnBrowseInput() { m_logic.OnBrowseInput(); }
  void OnBrowseOutput() { m_logic.OnBrowseOutput(); }
  void OnPlayInput() { m_logic.OnPlayInput(); }
  void OnPlayOutput() { m_logic.OnPlayOutput(); }
  void OnConvert() { m_logic.OnConvert(); }
  void OnStop() { m_logic.OnStop(); }
  void OnAbout() { m_logic.OnAbout(); }
  void OnHelp() { m_logic.OnHelp(); }

  // ConverterView
  void Enable(int id, bool on) override { EnableWindow(GetDlgItem(Handle(), id), on ? TRUE : FALSE); }
  bool IsEnabled(int id) const override { return IsWindowEnabled(GetDlgItem(Handle(), id)) != FALSE; }
  // Sets this one button and clears no other of its group, so the caller has to uncheck the rest
  // itself. It raises no click, so no handler runs.
  void Check(int id, bool on) override { CheckDlgButton(Handle(), id, on ? BST_CHECKED : BST_UNCHECKED); }
  std::wstring ItemText(int id) const override;
  void SetItemText(int id, const std::wstring& text) override { SetDlgItemTextW(Handle(), id, text.c_str()); }
  int LineCount() const override { return m_listInfo.Count(); }
  void AddLine(const std::wstring& text) override { m_listInfo.AddString(text); }
  void DeleteLine(int index) override { m_listInfo.DeleteString(index); }
  void SetTopLine(int index) override { m_listInfo.SetTopIndex(index); }
  void ResetList() override { m_listInfo.ResetContent(); }
  void SetProgress(int percent) override { m_progress.SetPos(percent); }
  void Repaint() override;
  void StartTimer() override;
  void StopTimer() override;
  void RunOnWindowThread(const std::function<void()>& task) override { RunOnDialogThread(task); }
  // The qualified name is needed: a plain EndDialog here would be this same method and call itself
  // without end.
  void EndDialog(int result) override { Dialog::EndDialog(result); }

  winui::ListBox m_listInfo;
  winui::ProgressBar m_progress;
  HICON m_hIcon;

  // ConverterPorts holds references to these objects, not copies, so they are members that stay in
  // place while the window lives.
  DllConverter m_converter;
  Win32FileChooser m_files;
  Win32MessageBoxes m_boxes;
  Win32Shell m_shell;
  SelectCdTrackPicker m_tracks;
  Win32Clock m_clock;
  Win32AnsiCodec m_codec;
  // Last, so its destructor waits for the job before anything the job uses is destroyed.
  Win32JobStarter m_jobs;
  // The window is still being built when it is passed as the view; that works because the logic's
  // constructor stores the reference and calls nothing on it.
  ConverterDialogLogic m_logic{*this, ConverterPorts{m_converter, m_files, m_boxes, m_shell, m_tracks, m_jobs,
                                                     m_clock, m_codec}};
};
