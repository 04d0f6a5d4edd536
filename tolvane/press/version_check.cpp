#include "version_check.h"

#include <cstdint>
#include <cwchar>

#include "tolvane/link/camera_commands.h"
#include "tolvane/link/link_status.h"
#include "tolvane/link/link_watch.h"
#include "tolvane/rules/failure_reason.h"

namespace {

// Bytes 0 to 3 as unsigned numbers: a byte of 200 reads 200.
std::wstring VersionLine(const wchar_t* format, const std::uint8_t* bytes) {
  wchar_t line[256];
  std::swprintf(line, 256, format, unsigned{bytes[0]}, unsigned{bytes[1]}, unsigned{bytes[2]}, unsigned{bytes[3]});
  return line;
}

}  // namespace

PressOutcome OnVersionCheck(IspView& view, CameraDriver& driver, ErrorText& errors) {
  LinkWatch link(driver, {});
  std::uint8_t version[8] = {};
  view.ResetList();
  if (GetApVersion(link, version) != kLinkOk) {
    view.AddLine(kApVersionFailedLine);
    view.AddLine(FailureReason(link.Failure(), errors, L"Ver. Check"));
    return PressOutcome::Failed;
  }
  view.AddLine(VersionLine(L"AP Version(%u,%u,%u,%u)", version));
  // Only the first query reports its failure in words.
  if (GetFactoryVersion(link, version) != kLinkOk) return PressOutcome::Failed;
  view.AddLine(VersionLine(L"F/W Version(%u,%u,%u,%u) [Vantrel]", version));
  if (GetCustomerVersion(link, version) != kLinkOk) return PressOutcome::Failed;
  view.AddLine(VersionLine(L"F/W Version(%u,%u,%u,%u) [Customer]", version));
  return PressOutcome::Done;
}
