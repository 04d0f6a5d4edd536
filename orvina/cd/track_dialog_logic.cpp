#include "track_dialog_logic.h"

void TrackDialogLogic::OnInitDialog(TrackDialogView& view, CdDevice& device) {
  for (const std::wstring& drive : FindCdDrives(device)) view.AddDrive(drive);
  // After a failed open the drives are still listed but none is opened again in this run.
  if (m_disc.m_hCdDevice == kInvalidCdHandle) return;
  view.SelectFirstDrive();
  const std::wstring drive = view.DriveBoxText();
  if (!m_disc.OpenCdDrive(device, drive)) return;
  for (const std::wstring& track : m_disc.ReadCdTracks(device, drive.front())) view.AddTrack(track);
}

void TrackDialogLogic::OnSelChange(const TrackDialogView& view) {
  if (auto track = view.SelectedTrack()) m_strTrackPath = *track;
}

void TrackDialogLogic::OnDoubleClick(TrackDialogView& view) {
  // A double click beside the entries, with nothing selected, keeps the dialog open.
  auto track = view.SelectedTrack();
  if (!track) return;
  m_strTrackPath = *track;
  view.End(kTrackDialogOk);
}
