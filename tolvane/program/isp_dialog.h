// Tolvane's main window: binds the controls and hands every rule to IspDialogLogic.
#pragma once

#include <functional>

#include "tolvane/link/camera_driver.h"
#include "tolvane/ports/isp_view.h"
#include "tolvane/press/press_state.h"
#include "tolvane/win32/isp_ports_win32.h"
#include "tolvane/window/isp_dialog_logic.h"
#include "winui/controls.h"
#include "winui/dialog.h"
#include "winui/power_request_win32.h"
#include "winui/taskbar_progress_win32.h"

class CIspDialog : public winui::Dialog, private IspView {
 public:
  CIspDialog();

 protected:
  void DoDataExchange() override;
  BOOL OnInitDialog() override;
  bool OnCommand(WORD id, WORD code) override;
  bool OnSysCommand(WPARAM command) override;
  bool OnPaint() override;
  HICON OnQueryDragIcon() override { return m_hIcon; }
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

 private:
  void OnMaskOrNormal() { m_logic.OnMaskOrNormal(); }
  void OnNandOrRom() { m_logic.OnNandOrRom(); }
  void OnChip726() { m_logic.OnChip726(); }
  void OnChip721() { m_logic.OnChip721(); }
  void OnChip728() { m_logic.OnChip728(); }
  void OnIsp();
  void OnVersionCheck();
  // Runs a camera operation as the window's one press; a close asked meanwhile follows its end.
  void RunPress(const std::function<PressOutcome()>& press);

  // IspView
  void Enable(int id, bool on) override;
  bool IsEnabled(int id) const override;
  void Check(int id, bool on) override;
  bool IsChecked(int id) const override;
  void AddLine(const std::wstring& text) override { m_listMessages.AddString(text); }
  void ResetList() override { m_listMessages.ResetContent(); }
  void Repaint() override { UpdateWindow(Handle()); }
  void BlockShutdown(bool on) override;

  winui::Button m_radioRom;
  winui::Button m_radioNormal;
  winui::Button m_radioNand;
  winui::Button m_radioMask;
  winui::Button m_radioChip728;
  winui::Button m_radioChip726;
  winui::Button m_radioChip721;
  winui::ListBox m_listMessages;
  HICON m_hIcon;
  CameraDriver& m_camera;
  IspDialogLogic m_logic{*this};
  winui::Win32PowerRequests m_power;
  winui::Win32TaskbarProgress m_taskbar;
  SystemErrorText m_errors;
  PressState m_press{*this, m_power, m_taskbar};
  bool m_shutdownBlocked = false;
};
