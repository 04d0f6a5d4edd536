#include "isp_app.h"

#include <commctrl.h>

#include "isp_dialog.h"

CIspApp theApp;

void CIspApp::InitInstance() {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  CIspDialog dialog;
  (void)dialog.DoModal();
}
