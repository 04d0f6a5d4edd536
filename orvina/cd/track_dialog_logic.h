// The track dialog's rules: discovery at each showing and the chosen track, kept across showings.
#pragma once

#include <string>

#include "cd_discovery.h"
#include "track_dialog_view.h"

inline constexpr int kTrackDialogOk = 1;

class TrackDialogLogic {
 public:
  // disc is the run's drive and disc, which each showing opens and reads afresh.
  explicit TrackDialogLogic(CdSession& disc) : m_disc(disc) {}

  void OnInitDialog(TrackDialogView& view, CdDevice& device);
  void OnSelChange(const TrackDialogView& view);
  void OnDoubleClick(TrackDialogView& view);

  // Empty until a track has been chosen; never cleared.
  std::wstring m_strTrackPath;

 private:
  CdSession& m_disc;
};
