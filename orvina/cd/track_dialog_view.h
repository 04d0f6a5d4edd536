// What the track dialog's rules need from its window: the drive box, the track list, the end.
#pragma once

#include <optional>
#include <string>

class TrackDialogView {
 public:
  virtual ~TrackDialogView() = default;
  virtual void AddDrive(const std::wstring& drive) = 0;
  virtual void SelectFirstDrive() = 0;
  virtual std::wstring DriveBoxText() const = 0;
  virtual void AddTrack(const std::wstring& track) = 0;
  // Nothing when no entry of the track list is selected.
  virtual std::optional<std::wstring> SelectedTrack() const = 0;
  virtual void End(int result) = 0;
};
