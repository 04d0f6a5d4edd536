// The track selection dialog: one object for the main window's life whose windows are made afresh
// for each showing, so the chosen track outlives them.
#pragma once

#include <string>

#include "orvina/cd/track_dialog_logic.h"
#include "orvina/cd/track_dialog_view.h"
#include "orvina/ports/desktop.h"
#include "winui/controls.h"
#include "winui/dialog.h"

class CSelectCDTrackDlg : public winui::Dialog, private TrackDialogView {
 public:
  // disc is the run's drive and disc, which each showing opens and reads afresh.
  explicit CSelectCDTrackDlg(CdSession& disc);

  const std::wstring& TrackPath() const { return m_logic.m_strTrackPath; }

 protected:
  void DoDataExchange() override;
  BOOL OnInitDialog() override;
  bool OnCommand(WORD id, WORD code) override;

 private:
  void OnSelChangeTrack() { m_logic.OnSelChange(*this); }
  void OnDblClkTrack() { m_logic.OnDoubleClick(*this); }
  void OnOkButton() { OnOK(); }
  void OnCancelButton() { OnCancel(); }

  // TrackDialogView
  void AddDrive(const std::wstring& drive) override { m_comboDrive.AddString(drive); }
  void SelectFirstDrive() override { m_comboDrive.SetCurSel(0); }
  std::wstring DriveBoxText() const override { return m_comboDrive.Text(); }
  void AddTrack(const std::wstring& track) override { m_listTrack.AddString(track); }
  std::optional<std::wstring> SelectedTrack() const override;
  void End(int result) override { EndDialog(result); }

  TrackDialogLogic m_logic;
  winui::ComboBox m_comboDrive;
  winui::ListBox m_listTrack;
};

// The track dialog behind TrackPicker, owned by the main window.
class SelectCdTrackPicker : public TrackPicker {
 public:
  explicit SelectCdTrackPicker(CdSession& disc) : m_dialog(disc) {}
  std::wstring PickTrack() override;

 private:
  CSelectCDTrackDlg m_dialog;
};
