/*
 * Shows the track dialog and lets m_logic decide what it holds. The logic fills the boxes and
 * reads the choice back through the private TrackDialogView side of the dialog. PickTrack blocks
 * until the dialog closes and then reads the path from the logic.
 */
#include "select_cd_track_dlg.h"

#include "orvina/window/resource.h"
#include "program_cd_device.h"
#include "winui/application.h"

CSelectCDTrackDlg::CSelectCDTrackDlg(CdSession& disc) : Dialog(IDD_SELECT_CD_TRACK), m_logic(disc) {}

void CSelectCDTrackDlg::DoDataExchange() {
  m_comboDrive.Attach(Handle(), IDC_DRIVE_BOX);
  m_listTrack.Attach(Handle(), IDC_TRACK_LIST);
}

BOOL CSelectCDTrackDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  m_logic.OnInitDialog(*this, ProgramCdDevice());
  return TRUE;
}

bool CSelectCDTrackDlg::OnCommand(WORD id, WORD code) {
  static const winui::CommandRoute<CSelectCDTrackDlg> routes[] = {
      {IDC_TRACK_LIST, LBN_SELCHANGE, &CSelectCDTrackDlg::OnSelChangeTrack},
      {IDC_TRACK_LIST, LBN_DBLCLK, &CSelectCDTrackDlg::OnDblClkTrack},
      {IDC_TRACK_OK, BN_CLICKED, &CSelectCDTrackDlg::OnOkButton},
      {IDC_TRACK_CANCEL, BN_CLICKED, &CSelectCDTrackDlg::OnCancelButton},
  };
  return Route(this, routes, id, code) || Dialog::OnCommand(id, code);
}

std::optional<std::wstring> CSelectCDTrackDlg::SelectedTrack() const {
  const int selected = m_listTrack.CurSel();
  // LB_ERR means no row is selected, as in an empty list.
  if (selected == LB_ERR) return std::nullopt;
  return m_listTrack.ItemText(selected);
}

std::wstring SelectCdTrackPicker::PickTrack() {
  // The dialog's result isn't looked at: the path the logic holds is the answer, for OK and Cancel
  // alike.
  m_dialog.DoModal(winui::Application::Current()->MainWindow());
  return m_dialog.TrackPath();
}
