#include "isp_dialog.h"

#include "about_dialog.h"
#include "configuration.h"
#include "download_procedure.h"
#include "image_builder.h"
#include "isp_ports_win32.h"
#include "profile_win32.h"
#include "resource.h"
#include "version_check.h"
#include "winui/application.h"

namespace {

std::optional<std::wstring> CurrentDirectory() {
  wchar_t buffer[kStartDirMaxLength + 1] = {};
  const DWORD length = GetCurrentDirectoryW(kStartDirMaxLength + 1, buffer);
  // Zero is a failure; a length beyond the buffer means the folder did not fit.
  if (length == 0 || length > kStartDirMaxLength) return std::nullopt;
  return std::wstring(buffer, length);
}

}  // namespace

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
  Win32Profile profile;
  return m_logic.StartUp(CurrentDirectory(), profile, BuildConvertedImage) ? TRUE : FALSE;
}

bool CIspDialog::OnCommand(WORD id, WORD code) {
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
  // The main window owns the file dialog and the confirmation box of this press.
  Win32FileChooser chooser(Handle());
  Win32Prompt prompt(Handle());
  Win32FileReader files;
  UiClock clock;
  DownloadProcedure({*this, m_camera, clock, chooser, prompt, files}).OnIsp();
}

void CIspDialog::OnVersionCheck() { ::OnVersionCheck(*this, m_camera); }

bool CIspDialog::OnSysCommand(WPARAM command) {
  if ((command & 0xFFF0) != IDM_ABOUTBOX) return false;
  CAboutDialog about(Handle());
  about.DoModal();
  return true;
}

bool CIspDialog::OnPaint() { return PaintMinimisedIcon(m_hIcon); }

void CIspDialog::Enable(int id, bool on) { EnableWindow(GetDlgItem(Handle(), id), on ? TRUE : FALSE); }

void CIspDialog::Check(int id, bool on) { CheckDlgButton(Handle(), id, on ? BST_CHECKED : BST_UNCHECKED); }

bool CIspDialog::IsChecked(int id) const { return IsDlgButtonChecked(Handle(), id) == BST_CHECKED; }
