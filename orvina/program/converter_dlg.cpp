/*
 * Turns window messages into calls on m_logic, which holds the rules, and does the window's own
 * part: icon, system menu, closing. OnInitDialog prepares the window first and starts the logic
 * last. OnOK and OnCancel end the dialog only when the logic agrees.
 */
#include "converter_dlg.h"

#include "about_dlg.h"
#include "orvina/win32/dropped_files_win32.h"
#include "orvina/window/resource.h"
#include "winui/application.h"

// Needs the application object to exist already, since the icon is loaded from its instance.
CConverterDlg::CConverterDlg()
    : Dialog(IDD_CONVERTER_DIALOG),
      m_hIcon(LoadIconW(winui::Application::Current()->Instance(), MAKEINTRESOURCEW(IDR_MAINFRAME))) {}

void CConverterDlg::DoDataExchange() { m_view.Attach(); }

BOOL CConverterDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  // The track dialog takes its parent from MainWindow(), so this has to be set before a track is
  // picked.
  winui::Application::Current()->SetMainWindow(Handle());
  AppendSystemMenuItem(IDS_ABOUTBOX, IDM_ABOUTBOX);
  SetIcon(m_hIcon);
  AcceptDroppedFiles(Handle());
  m_taskbar.Attach(Handle());
  m_logic.OnInitDialog();
  return TRUE;
}

bool CConverterDlg::OnCommand(WORD id, WORD code) {
  // Built once, on the first command; an id and code pair without a row goes on to the base class.
  static const winui::CommandRoute<CConverterDlg> routes[] = {
      {IDC_MEDIA_MODE, BN_CLICKED, &CConverterDlg::OnMediaMode},
      {IDC_CD_MODE, BN_CLICKED, &CConverterDlg::OnCdMode},
      {IDC_IMAGE_MODE, BN_CLICKED, &CConverterDlg::OnImageMode},
      {IDC_RATE_8K, BN_CLICKED, &CConverterDlg::OnRate8K},
      {IDC_RATE_16K, BN_CLICKED, &CConverterDlg::OnRate16K},
      {IDC_BROWSE_INPUT, BN_CLICKED, &CConverterDlg::OnBrowseInput},
      {IDC_BROWSE_OUTPUT, BN_CLICKED, &CConverterDlg::OnBrowseOutput},
      {IDC_PLAY_INPUT, BN_CLICKED, &CConverterDlg::OnPlayInput},
      {IDC_PLAY_OUTPUT, BN_CLICKED, &CConverterDlg::OnPlayOutput},
      {IDC_CONVERT, BN_CLICKED, &CConverterDlg::OnConvert},
      {IDC_STOP, BN_CLICKED, &CConverterDlg::OnStop},
      {IDC_ABOUT, BN_CLICKED, &CConverterDlg::OnAbout},
      {IDC_HELP_BUTTON, BN_CLICKED, &CConverterDlg::OnHelp},
      {ID_HELP, BN_CLICKED, &CConverterDlg::OnHelp},
  };
  return Route(this, routes, id, code) || Dialog::OnCommand(id, code);
}

void CConverterDlg::OnOK() {
  // Enter reaches here even while "Exit" is disabled; only an enabled "Exit" ends the window.
  if (!m_view.IsEnabled(IDC_EXIT)) return;
  if (m_logic.OnExit()) EndDialog(IDOK);
}

void CConverterDlg::OnCancel() {
  if (m_logic.OnCancel()) EndDialog(IDCANCEL);
}

bool CConverterDlg::OnSysCommand(WPARAM command) {
  // Windows uses the low four bits of a system command itself, so they are masked off;
  // IDM_ABOUTBOX must have them zero to match.
  if ((command & 0xFFF0) != IDM_ABOUTBOX) return false;
  CAboutDlg about(Handle());
  about.DoModal();
  return true;
}

void CConverterDlg::OnTimer(UINT_PTR id) {
  if (id == IDT_PROGRESS) m_logic.OnTimer();
}

bool CConverterDlg::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
  if (m_taskbar.OnMessage(message)) {
    result = 0;
    return true;
  }
  if (message == WM_ENDSESSION) {
    // A zero wParam means the session is not ending after all, so the logic isn't told.
    if (wParam) m_logic.OnEndSession();
    result = 0;
    return true;
  }
  if (message == WM_DROPFILES) {
    DropSpot spot = DropSpot::Elsewhere;
    const std::vector<DroppedFile> files = TakeDroppedFiles(Handle(), reinterpret_cast<HDROP>(wParam), spot);
    m_logic.OnDropFiles(spot, files);
    result = 0;
    return true;
  }
  if (message != WM_HELP) return false;
  m_logic.OnHelp();
  result = TRUE;
  return true;
}
