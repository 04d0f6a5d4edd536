// The main window's rules: chip mode at start-up, the radio handlers and when "ISP" is enabled.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tolvane/ports/isp_view.h"
#include "tolvane/ports/profile.h"

inline constexpr wchar_t kUnsupportedChipLine[] = L"This AP is not support the chip!";
// The rehearsal program may never be taken for the real tool.
inline constexpr wchar_t kRehearsalCaption[] = L"Quenrith ISP V5.2 (rehearsal, no camera)";
inline constexpr wchar_t kRehearsalLine[] = L"Rehearsal: no camera is programmed.";
// Longest path a Win32 path buffer holds, without the terminator.
inline constexpr std::size_t kMaxPathLength = 259;

bool IsSupportedChipMode(int chipMode);

class IspDialogLogic {
 public:
  explicit IspDialogLogic(IspView& view) : m_view(view) {}

  // Reads the configuration from the start-up folder (nullopt when it could not be read in
  // full) and sets the window up for the chip mode. False when the chip is not supported.
  // A rehearsal says so in the list's first line.
  bool StartUp(const std::optional<std::wstring>& currentDirectory, Profile& profile,
               const std::function<void()>& buildConvertedImage, bool rehearsal = false);

  void OnChip721();
  void OnChip726();
  void OnChip728();
  void OnMaskOrNormal();
  void OnNandOrRom();

 private:
  void ApplyChipMode(const std::function<void()>& buildConvertedImage);
  void SelectChip(int chipRadio, int chipMode);
  void ClearOptions();
  void EnableOptions(bool maskNormal, bool nandRom);

  IspView& m_view;
};
