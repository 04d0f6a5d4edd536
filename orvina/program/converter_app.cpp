/*
 * Registers the common control classes, then runs the main dialog modally from the global
 * application object.
 */
#include "converter_app.h"

#include <commctrl.h>

#include "converter_dlg.h"

CConverterApp theApp;

void CConverterApp::InitInstance() {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  CConverterDlg dialog;
  (void)dialog.DoModal();
}
