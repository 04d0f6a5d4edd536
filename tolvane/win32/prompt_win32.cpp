#include "isp_ports_win32.h"

bool Win32Prompt::AskYesNo(const std::wstring& text, const std::wstring& caption) {
  return MessageBoxW(m_owner, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}
