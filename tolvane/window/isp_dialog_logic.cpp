#include "isp_dialog_logic.h"

#include "resource.h"
#include "tolvane/rules/configuration.h"
#include "tolvane/rules/instruction_lines.h"

bool IsSupportedChipMode(int chipMode) { return chipMode >= 2 && chipMode <= 8; }

bool IspDialogLogic::StartUp(const std::optional<std::wstring>& currentDirectory, Profile& profile,
                             const std::function<void()>& buildConvertedImage, bool rehearsal) {
  if (rehearsal) m_view.AddLine(kRehearsalLine);
  // A folder too long for its buffer counts as one without a configuration file.
  if (currentDirectory && currentDirectory->size() <= kStartDirMaxLength) {
    g_startDir = *currentDirectory;
    const std::wstring path = g_startDir + L"\\Isp.ini";
    if (path.size() <= kMaxPathLength) ReadConfiguration(profile, path);
  }
  if (!IsSupportedChipMode(g_chipMode)) {
    m_view.AddLine(kUnsupportedChipLine);
    return false;
  }
  ApplyChipMode(buildConvertedImage);
  for (std::wstring_view line : InstructionLines(g_chipMode == 4 || g_chipMode == 6))
    m_view.AddLine(std::wstring(line));
  return true;
}

void IspDialogLogic::ApplyChipMode(const std::function<void()>& buildConvertedImage) {
  // Radios are set with a check message, not a click: a click would run the chip handlers.
  switch (g_chipMode) {
    case 4:
      m_view.Enable(IDC_CHIP721, true);
      m_view.Check(IDC_CHIP721, true);
      break;
    case 6:
      m_view.Enable(IDC_ISP, false);
      m_view.Enable(IDC_CHIP726, true);
      m_view.Check(IDC_CHIP726, true);
      break;
    case 8:
      m_view.Enable(IDC_ISP, false);
      m_view.Enable(IDC_CHIP728, true);
      m_view.Check(IDC_CHIP728, true);
      m_view.Enable(IDC_MASK, false);
      m_view.Enable(IDC_NORMAL, false);
      break;
    case 2:
      buildConvertedImage();
      break;
    default:  // 3, 5, 7
      EnableOptions(false, false);
      break;
  }
}

void IspDialogLogic::SelectChip(int chipRadio, int chipMode) {
  if (m_view.IsChecked(chipRadio)) g_chipMode = chipMode;
  ClearOptions();
}

void IspDialogLogic::OnChip721() {
  SelectChip(IDC_CHIP721, 3);
  EnableOptions(false, false);
  m_view.Enable(IDC_ISP, true);
}

void IspDialogLogic::OnChip726() {
  SelectChip(IDC_CHIP726, 6);
  EnableOptions(true, true);
  m_view.Enable(IDC_ISP, false);
}

void IspDialogLogic::OnChip728() {
  SelectChip(IDC_CHIP728, 8);
  EnableOptions(false, true);
  m_view.Enable(IDC_ISP, false);
}

void IspDialogLogic::OnMaskOrNormal() {
  if (m_view.IsChecked(IDC_NAND) || m_view.IsChecked(IDC_ROM)) m_view.Enable(IDC_ISP, true);
}

void IspDialogLogic::OnNandOrRom() {
  if (g_chipMode != 6 || m_view.IsChecked(IDC_MASK) || m_view.IsChecked(IDC_NORMAL))
    m_view.Enable(IDC_ISP, true);
}

void IspDialogLogic::ClearOptions() {
  for (int id : {IDC_MASK, IDC_NORMAL, IDC_NAND, IDC_ROM}) m_view.Check(id, false);
}

void IspDialogLogic::EnableOptions(bool maskNormal, bool nandRom) {
  m_view.Enable(IDC_MASK, maskNormal);
  m_view.Enable(IDC_NORMAL, maskNormal);
  m_view.Enable(IDC_NAND, nandRom);
  m_view.Enable(IDC_ROM, nandRom);
}
