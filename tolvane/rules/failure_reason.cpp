#include "failure_reason.h"

#include <cwchar>

#include "tolvane/link/request_table.h"
#include "tolvane/link/system_errors.h"

namespace {

bool Disconnected(std::uint32_t error) {
  return error == kErrorDeviceNotConnected || error == kErrorDeviceRemoved || error == kErrorNoSuchDevice ||
         error == kErrorDeviceGone;
}

bool TimedOut(std::uint32_t error) {
  return error == kErrorSemaphoreTimeout || error == kErrorWaitTimeout || error == kErrorTimeout;
}

bool HeldElsewhere(std::uint32_t error) { return error == kErrorSharingViolation || error == kErrorAccessDenied; }

bool Is(const VendorRequest& entry, const LinkFailure& f) { return entry.request == f.request && entry.index == f.index; }

std::wstring RequestName(const LinkFailure& f) {
  const RequestTable& t = g_requestTable;
  const wchar_t* name = nullptr;
  if (Is(t.apVersion, f)) name = L"AP version";
  else if (Is(t.factoryVersion, f)) name = L"factory version";
  else if (Is(t.customerVersion, f)) name = L"customer version";
  else if (Is(t.memoryWrite, f)) name = L"memory write";
  else if (Is(t.ispParameters, f)) name = L"ISP parameters";
  else if (Is(t.ispStart, f)) name = L"ISP start";
  else if (Is(t.cameraState, f)) name = L"camera state";
  if (name) return std::wstring(name) + L" request";
  wchar_t code[8];
  std::swprintf(code, 8, L"0x%02X", unsigned{f.request});
  return std::wstring(L"request ") + code;
}

std::wstring BlockOf(const LinkFailure& f) {
  return L"block " + std::to_wstring(f.block) + L" of " + std::to_wstring(f.blocks);
}

// " (General failure)" after what failed, or nothing when the system has no words for the code.
std::wstring Because(ErrorText& texts, std::uint32_t error) {
  const std::wstring text = error != 0 ? texts.Describe(error) : std::wstring();
  return text.empty() ? std::wstring() : L" (" + text + L")";
}

}  // namespace

std::wstring FailureReason(const std::optional<LinkFailure>& failure, ErrorText& texts, const std::wstring& button) {
  const std::wstring reconnect = L" Reconnect it in Setup mode and press " + button + L" again.";
  if (!failure) return L"The camera did not answer as expected." + reconnect;
  const LinkFailure& f = *failure;
  const std::wstring because = Because(texts, f.error);
  switch (f.kind) {
    case LinkFailure::Kind::NoCamera:
      return L"No camera was found. Connect it in Setup mode, check that its driver is installed, and press " +
             button + L" again.";
    case LinkFailure::Kind::NotOpened:
      if (HeldElsewhere(f.error))
        return L"The camera's driver could not be opened: another program is using the camera" + because +
               L". Close that program and press " + button + L" again.";
      return L"The camera's driver could not be opened" + because +
             L". Reconnect the camera in Setup mode, check that its driver is installed, and press " + button +
             L" again.";
    case LinkFailure::Kind::Request:
      if (Disconnected(f.error)) return L"The camera was disconnected during the " + RequestName(f) + L"." + reconnect;
      if (TimedOut(f.error)) return L"The camera stopped answering the " + RequestName(f) + because + L"." + reconnect;
      return L"The camera refused the " + RequestName(f) + because + L"." + reconnect;
    case LinkFailure::Kind::Write:
      if (Disconnected(f.error)) return L"The camera was disconnected during " + BlockOf(f) + L"." + reconnect;
      if (TimedOut(f.error)) return L"The camera stopped answering during " + BlockOf(f) + because + L"." + reconnect;
      return L"The camera refused " + BlockOf(f) + because + L"." + reconnect;
    case LinkFailure::Kind::ShortWrite:
      return L"The camera took only part of " + BlockOf(f) + L"." + reconnect;
  }
  return L"The camera did not answer as expected." + reconnect;
}
