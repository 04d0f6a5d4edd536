#include "isp_dialog.h"

#include "about_dialog.h"
#include "tolvane/press/download_procedure.h"
#include "tolvane/press/version_check.h"
#include "tolvane/rules/configuration.h"
#include "tolvane/rules/image_builder.h"
#include "tolvane/win32/profile_win32.h"
#include "tolvane/window/resource.h"
#include "winui/application.h"

namespace {

std::optional<std::wstring> CurrentDirectory() {
  wchar_t buffer[kStartDirMaxLength + 1] = {};
  const DWORD length = GetCurrentDirectoryW(kStartDirMaxLength + 1, buffer);
  return StartDirFrom(buffer, length);
}

}  // namespace

// The press's rules name these system ids by their values.
static_assert(kCancelCommand == IDCANCEL && kSizeSystemCommand == SC_SIZE && kMoveSystemCommand == SC_MOVE);

CIspDialog::CIspDialog()
    : Dialog(IDD_ISP_DIALOG),
      m_hIcon(LoadIconW(winui::Application::Current()->Instance(), MAKEINTRESOURCEW(IDR_MAINFRAME))),
      m_camera(TheCameraDriver()) {}

void CIspDialog::DoDataExchange() {
  const HWND dialog = Handle();
  m_radioRom.Attach(dialog, IDC_ROM);
  m_radioNormal.Attach(dialog, IDC_NORMAL);
  m_radioNand.Attach(dialog, IDC_NAND);
  m_radioMask.Attach(dialog, IDC_MASK);
  m_radioChip728.Attach(dialog, IDC_CHIP728);
  m_radioChip726.Attach(dialog, IDC_CHIP726);
  m_radioChip721.Attach(dialog, IDC_CHIP721);
  m_listMessages.Attach(dialog, IDC_MESSAGES);
}

BOOL CIspDialog::OnInitDialog() {
  Dialog::OnInitDialog();
  winui::Application::Current()->SetMainWindow(Handle());
  AppendSystemMenuItem(IDS_ABOUTBOX, IDM_ABOUTBOX);
  SetIcon(m_hIcon);
  m_taskbar.Attach(Handle());
  if (m_camera.Simulated()) SetWindowTextW(Handle(), kRehearsalCaption);
  Win32Profile profile;
  return m_logic.StartUp(CurrentDirectory(), profile, BuildConvertedImage, m_camera.Simulated()) ? TRUE : FALSE;
}

bool CIspDialog::OnCommand(WORD id, WORD code) {
  if (m_press.TakesCommand(id)) return true;
  static const winui::CommandRoute<CIspDialog> routes[] = {
      {IDC_ISP, BN_CLICKED, &CIspDialog::OnIsp},
      {IDC_VERSION_CHECK, BN_CLICKED, &CIspDialog::OnVersionCheck},
      {IDC_MASK, BN_CLICKED, &CIspDialog::OnMaskOrNormal},
      {IDC_NORMAL, BN_CLICKED, &CIspDialog::OnMaskOrNormal},
      {IDC_NAND, BN_CLICKED, &CIspDialog::OnNandOrRom},
      {IDC_ROM, BN_CLICKED, &CIspDialog::OnNandOrRom},
      {IDC_CHIP726, BN_CLICKED, &CIspDialog::OnChip726},
      {IDC_CHIP721, BN_CLICKED, &CIspDialog::OnChip721},
      {IDC_CHIP728, BN_CLICKED, &CIspDialog::OnChip728},
  };
  return Route(this, routes, id, code) || Dialog::OnCommand(id, code);
}

void CIspDialog::OnIsp() {
  RunPress([this] {
    // The main window owns the file dialog and the confirmation box of this press.
    Win32FileChooser chooser(Handle());
    Win32Prompt prompt(Handle());
    Win32FileReader files;
    UiClock clock;
    auto progress = [this](std::uint32_t sent, std::uint32_t blocks) { m_press.ShowProgress(sent, blocks); };
    return DownloadProcedure({*this, m_camera, clock, chooser, prompt, files, m_errors, progress}).OnIsp();
  });
}

void CIspDialog::OnVersionCheck() {
  RunPress([this] { return ::OnVersionCheck(*this, m_camera, m_errors); });
}

void CIspDialog::RunPress(const std::function<PressOutcome()>& press) {
  m_press.Run(press, [this] {
    if (DropQueuedInput()) m_press.AskClose();
  });
  if (m_press.TakeClose()) OnCancel();
}

bool CIspDialog::OnMessage(UINT message, WPARAM, LPARAM, INT_PTR& result) {
  if (m_taskbar.OnMessage(message)) {
    result = TRUE;
    return true;
  }
  if (message == WM_CLOSE && m_press.KeepsClose()) {
    result = TRUE;
    return true;
  }
  if (message == WM_QUERYENDSESSION && m_shutdownBlocked) {
    // A dialog answers a sent message through its result slot.
    SetWindowLongPtrW(Handle(), DWLP_MSGRESULT, FALSE);
    result = TRUE;
    return true;
  }
  return false;
}

void CIspDialog::BlockShutdown(bool on) {
  m_shutdownBlocked = on;
  if (on) ShutdownBlockReasonCreate(Handle(), kShutdownBlockReason);
  else ShutdownBlockReasonDestroy(Handle());
}

bool CIspDialog::OnSysCommand(WPARAM command) {
  if (m_press.RefusesSystemCommand(command)) return true;
  if (SystemCommandKind(command) != IDM_ABOUTBOX) return false;
  CAboutDialog about(Handle());
  about.DoModal();
  return true;
}

bool CIspDialog::OnPaint() { return PaintMinimisedIcon(m_hIcon); }

void CIspDialog::Enable(int id, bool on) { EnableWindow(GetDlgItem(Handle(), id), on ? TRUE : FALSE); }

bool CIspDialog::IsEnabled(int id) const { return IsWindowEnabled(GetDlgItem(Handle(), id)) != FALSE; }

void CIspDialog::Check(int id, bool on) { CheckDlgButton(Handle(), id, on ? BST_CHECKED : BST_UNCHECKED); }

bool CIspDialog::IsChecked(int id) const { return IsDlgButtonChecked(Handle(), id) == BST_CHECKED; }
