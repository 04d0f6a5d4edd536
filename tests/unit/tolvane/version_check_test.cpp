#include "tolvane/press/version_check.h"

#include <gtest/gtest.h>

#include "fake_error_text.h"
#include "fake_isp_view.h"
#include "sim_rig.h"

namespace {

struct VersionCheckCase {
  const char* name;
  int present;
  int failRequest;
  std::vector<std::wstring> lines;
  PressOutcome outcome;
  std::uint32_t failError = 31;
  std::vector<bool> openable = {};
};

class VersionCheck : public ::testing::TestWithParam<VersionCheckCase> {};

TEST_P(VersionCheck, ListsWhatTheQueriesGave) {
  const VersionCheckCase& c = GetParam();
  CameraScenario s = Versions(2);
  s.present = c.present;
  s.failRequest = c.failRequest;
  s.failError = c.failError;
  s.openable = c.openable;
  SimRig rig(s);
  FakeIspView view;
  FakeErrorText errors;
  view.lines = {L"an earlier line"};
  EXPECT_EQ(OnVersionCheck(view, rig.camera, errors), c.outcome);
  EXPECT_EQ(view.lines, c.lines);
}

const std::wstring kFailed = L"Get AP Version Failed!";
const std::wstring kReconnectAndCheckAgain = L" Reconnect it in Setup mode and press Ver. Check again.";

INSTANTIATE_TEST_SUITE_P(
    Cases, VersionCheck,
    ::testing::Values(
        VersionCheckCase{"AllThree", 1, 0,
                         {L"AP Version(2,11,12,13)", L"F/W Version(200,1,2,3) [Vantrel]",
                          L"F/W Version(9,8,7,255) [Customer]"},
                         PressOutcome::Done},
        VersionCheckCase{"NoCamera", 0, 0,
                         {kFailed, L"No camera was found. Connect it in Setup mode, check that its driver is "
                                   L"installed, and press Ver. Check again."},
                         PressOutcome::Failed},
        VersionCheckCase{"HeldByAnotherProgram", 1, 0,
                         {kFailed, L"The camera's driver could not be opened: another program is using the camera "
                                   L"(system text 32). Close that program and press Ver. Check again."},
                         PressOutcome::Failed, 31, {false}},
        VersionCheckCase{"ApRefused", 1, 1,
                         {kFailed, L"The camera refused the AP version request (system text 31)." + kReconnectAndCheckAgain},
                         PressOutcome::Failed},
        VersionCheckCase{"ApTimesOut", 1, 1,
                         {kFailed, L"The camera stopped answering the AP version request (system text 121)." +
                                       kReconnectAndCheckAgain},
                         PressOutcome::Failed, 121},
        VersionCheckCase{"DisconnectedDuringAp", 1, 1,
                         {kFailed, L"The camera was disconnected during the AP version request." + kReconnectAndCheckAgain},
                         PressOutcome::Failed, 1167},
        // Only the first query's failure is reported in words; the press still failed.
        VersionCheckCase{"FactoryFails", 1, 2, {L"AP Version(2,11,12,13)"}, PressOutcome::Failed},
        VersionCheckCase{"CustomerFails", 1, 3, {L"AP Version(2,11,12,13)", L"F/W Version(200,1,2,3) [Vantrel]"},
                         PressOutcome::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
