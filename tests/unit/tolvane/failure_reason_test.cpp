#include "tolvane/rules/failure_reason.h"

#include <gtest/gtest.h>

#include "tolvane/link/request_table.h"

namespace {

// The system has words for some codes only.
class SparseErrorText : public ErrorText {
 public:
  // Code 2 must show up in parentheses, while the empty answer for code 0 must leave no empty
  // parentheses behind.
  std::wstring Describe(std::uint32_t code) override { return code == 2 ? L"File not found" : L""; }
};

using Kind = LinkFailure::Kind;

struct ReasonCase {
  const char* name;
  std::optional<LinkFailure> failure;
  std::wstring line;
};

class Reasons : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(Reasons, SayWhatFailedAndWhatToDo) {
  // The request table is global, so it is put back to its defaults first; otherwise names left by
  // another test could change what 0x21 or 0x44 is called.
  g_requestTable = RequestTable{};
  SparseErrorText texts;
  EXPECT_EQ(FailureReason(GetParam().failure, texts, L"ISP"), GetParam().line);
}

const std::wstring kReconnectAndRetry = L" Reconnect it in Setup mode and press ISP again.";

INSTANTIATE_TEST_SUITE_P(
    Cases, Reasons,
    ::testing::Values(
        ReasonCase{"NothingSeen", std::nullopt, L"The camera did not answer as expected." + kReconnectAndRetry},
        ReasonCase{"PipeNotFound", LinkFailure{Kind::NotOpened, 2},
                   L"The camera's driver could not be opened (File not found). Reconnect the camera in Setup mode, "
                   L"check that its driver is installed, and press ISP again."},
        ReasonCase{"ListedButNeverOpened", LinkFailure{Kind::NotOpened, 0},
                   L"The camera's driver could not be opened. Reconnect the camera in Setup mode, check that its "
                   L"driver is installed, and press ISP again."},
        ReasonCase{"AccessDenied", LinkFailure{Kind::NotOpened, 5},
                   L"The camera's driver could not be opened: another program is using the camera. Close that "
                   L"program and press ISP again."},
        ReasonCase{"RequestTheTableDoesNotName", LinkFailure{Kind::Request, 31, 0x44, 1},
                   L"The camera refused the request 0x44." + kReconnectAndRetry},
        ReasonCase{"StateReadOnARemovedDevice", LinkFailure{Kind::Request, 1617, 0x21, 0},
                   L"The camera was disconnected during the camera state request." + kReconnectAndRetry},
        ReasonCase{"WriteWaitTimedOut", LinkFailure{Kind::Write, 258, 0, 0, 5, 6},
                   L"The camera stopped answering during block 5 of 6." + kReconnectAndRetry},
        ReasonCase{"DeviceGoneDuringWrite", LinkFailure{Kind::Write, 55, 0, 0, 37, 128},
                   L"The camera was disconnected during block 37 of 128." + kReconnectAndRetry}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
