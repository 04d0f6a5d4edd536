// The track dialog's rules: discovery at each showing and the chosen track, kept across showings.
#pragma once

#include <string>

#include "orvina/ports/cd_device.h"
#include "track_dialog_view.h"

inline constexpr int kTrackDialogOk = 1;

class TrackDialogLogic {
 public:
  void OnInitDialog(TrackDialogView& view, CdDevice& device);
  void OnSelChange(const TrackDialogView& view);
  void OnDoubleClick(TrackDialogView& view);

  // Empty until a track has been chosen; never cleared.
  std::wstring m_strTrackPath;
};
