// Orvina's main window: binds the controls and hands every rule to ConverterDialogLogic.
#pragma once

#include "orvina/cd/cd_discovery.h"
#include "orvina/win32/ansi_codec_win32.h"
#include "orvina/win32/converter_view_win32.h"
#include "orvina/win32/desktop_win32.h"
#include "orvina/win32/dll_converter.h"
#include "orvina/win32/file_names_win32.h"
#include "orvina/win32/file_system_win32.h"
#include "orvina/win32/job_runtime_win32.h"
#include "orvina/window/converter_dialog_logic.h"
#include "select_cd_track_dlg.h"
#include "winui/dialog.h"
#include "winui/power_request_win32.h"
#include "winui/taskbar_progress_win32.h"

// Members are built in the order declared and destroyed in reverse, so what m_logic is wired to
// stands before it, except m_jobs. The button handlers only forward to m_logic, which acts through
// the Win32 members.
class CConverterDlg : public winui::Dialog {
 public:
  CConverterDlg();

 protected:
  void DoDataExchange() override;
  BOOL OnInitDialog() override;
  bool OnCommand(WORD id, WORD code) override;
  void OnOK() override;
  void OnCancel() override;
  bool OnSysCommand(WPARAM command) override;
  bool OnPaint() override { return PaintMinimisedIcon(m_hIcon); }
  HICON OnQueryDragIcon() override { return m_hIcon; }
  void OnTimer(UINT_PTR id) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

 private:
  void OnMediaMode() { m_logic.OnMode(kModeMedia); }
  void OnCdMode() { m_logic.OnMode(kModeCd); }
  void OnImageMode() { m_logic.OnMode(kModeImage); }
  void OnRate8K() { m_logic.OnRate8K(); }
  void OnRate16K() { m_logic.OnRate16K(); }
  void OnBrowseInput() { m_logic.OnBrowseInput(); }
  void OnBrowseOutput() { m_logic.OnBrowseOutput(); }
  void OnPlayInput() { m_logic.OnPlayInput(); }
  void OnPlayOutput() { m_logic.OnPlayOutput(); }
  void OnConvert() { m_logic.OnConvert(); }
  void OnStop() { m_logic.OnStop(); }
  // The button asks the logic, while the system menu's item opens CAboutDlg directly in
  // OnSysCommand.
  void OnAbout() { m_logic.OnAbout(); }
  void OnHelp() { m_logic.OnHelp(); }

  HICON m_hIcon;
  // Reaches the controls through this dialog, and is attached to them in DoDataExchange.
  Win32ConverterView m_view{*this};
  // Handed to both the track picker and the logic, so it has to be declared before them.
  CdSession m_disc;

  DllConverter m_converter;
  Win32FileChooser m_files;
  Win32MessageBoxes m_boxes;
  Win32Shell m_shell;
  SelectCdTrackPicker m_tracks{m_disc};
  Win32AnsiCodec m_codec;
  Win32FileSystem m_fileSystem;
  Win32FileNames m_names;
  winui::Win32PowerRequests m_power;
  // Besides serving the job, it is attached to the window in OnInitDialog and offered each message
  // that reaches OnMessage.
  winui::Win32TaskbarProgress m_taskbar;
  // m_jobs is passed on before it is constructed, so the logic may keep the reference but must not
  // start a job from its constructor.
  ConverterDialogLogic m_logic{
      m_view, WindowPorts{m_files, m_boxes, m_shell, m_tracks, m_fileSystem},
      JobPorts{m_converter, m_jobs, m_codec, m_fileSystem, m_names, m_power, m_taskbar}, m_disc};
  // Declared last so it is destroyed first: its destructor waits for the job, which uses all of the above.
  Win32JobStarter m_jobs;
};
