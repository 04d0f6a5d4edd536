#include "tolvane/link/camera_commands.h"

#include <gtest/gtest.h>

#include "fake_clock.h"
#include "fake_error_text.h"
#include "fake_isp_view.h"
#include "sim_rig.h"
#include "tolvane/link/link_status.h"
#include "tolvane/press/version_check.h"

namespace {

CameraScenario Versions(std::uint8_t apByte0) {
  CameraScenario s;
  s.apVersion = {apByte0, 11, 12, 13, 14, 15, 16, 17};
  s.apBytes = {21, 22, 23, 24};
  s.factoryVersion = {200, 1, 2, 3, 4, 5, 6, 7};
  s.customerVersion = {9, 8, 7, 255, 5, 4};
  return s;
}

TEST(GetApVersion, AFirstByteAbove1TakesOneRequest) {
  SimRig rig(Versions(2));
  std::uint8_t result[8] = {};
  EXPECT_EQ(GetApVersion(rig.camera, result), kLinkOk);
  EXPECT_EQ(rig.camera.Requests().size(), 1u);
  EXPECT_EQ(std::vector<std::uint8_t>(result, result + 8), (std::vector<std::uint8_t>{2, 11, 12, 13, 14, 15, 16, 17}));
}

TEST(GetApVersion, AFirstByteOf0Or1ReadsBytes1To4OneAtATime) {
  for (std::uint8_t first : {0, 1}) {
    SimRig rig(Versions(first));
    std::uint8_t result[8] = {};
    EXPECT_EQ(GetApVersion(rig.camera, result), kLinkOk);
    const auto& r = rig.camera.Requests();
    ASSERT_EQ(r.size(), 5u);
    for (std::uint16_t k = 1; k <= 4; ++k) {
      EXPECT_EQ(r[k].value, k);
      EXPECT_EQ(r[k].length, 1u);
    }
    EXPECT_EQ(std::vector<std::uint8_t>(result, result + 8),
              (std::vector<std::uint8_t>{first, 21, 22, 23, 24, 15, 16, 17}));
  }
}

TEST(GetApVersion, TheFirstFailingByteReadEndsTheQuery) {
  CameraScenario s = Versions(1);
  s.failRequest = 3;  // the second one-byte read
  SimRig rig(s);
  std::uint8_t result[8] = {};
  EXPECT_EQ(GetApVersion(rig.camera, result), kLinkRequestFailed);
  EXPECT_EQ(rig.camera.Requests().size(), 3u);
  EXPECT_EQ(result[1], 21);
  EXPECT_EQ(result[2], 12);  // left as the first answer had it
}

TEST(GetCustomerVersion, AnAbsentEntryZeroesBytes0To4AndSendsNothing) {
  SimRig rig(Versions(2));
  g_requestTable.customerVersion = {kAbsentRequest, kAbsentIndex, 0, 6};
  std::uint8_t result[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(GetCustomerVersion(rig.camera, result), kLinkOk);
  EXPECT_EQ(std::vector<std::uint8_t>(result, result + 8), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 1, 1, 1}));
  EXPECT_TRUE(rig.camera.Requests().empty());
}

TEST(WriteMemory, AnnouncesAddressAndLengthThenStreamsTheData) {
  SimRig rig;
  FakeClock clock;
  const std::vector<std::uint8_t> data(5000, 0x5A);
  EXPECT_EQ(WriteMemory(rig.camera, clock, data.data(), 0x12345678, 5000), kLinkOk);
  ASSERT_EQ(rig.camera.Requests().size(), 1u);
  EXPECT_EQ(RequestLine(rig.camera.Requests()[0]),
            "request code=0xFD index=0x04F3 value=0x0000 length=8 dir=out ioctl=0x0022000C" + kBlock +
                " ok data=7856341288130000");
  ASSERT_EQ(rig.transcript.streams.size(), 1u);
  EXPECT_EQ(rig.transcript.streams[0], data);
  EXPECT_EQ(clock.sleeps, std::vector<std::uint32_t>{500});
}

TEST(WriteMemory, WithLength0AnnouncesAnEmptyWriteAndWritesNothing) {
  SimRig rig;
  FakeClock clock;
  EXPECT_EQ(WriteMemory(rig.camera, clock, nullptr, 0x9000, 0), kLinkOk);
  EXPECT_EQ(rig.camera.Requests()[0].data, (std::vector<std::uint8_t>{0, 0x90, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(rig.camera.Writes(), 0);
}

TEST(WriteMemory, AFailedAnnouncementSendsNoData) {
  CameraScenario s;
  s.failRequest = 1;
  SimRig rig(s);
  FakeClock clock;
  const std::vector<std::uint8_t> data(10, 1);
  EXPECT_EQ(WriteMemory(rig.camera, clock, data.data(), 0, 10), kLinkRequestFailed);
  EXPECT_TRUE(rig.transcript.streams.empty());
}

TEST(WriteMemory, GivesTheBulkWriteStatus) {
  CameraScenario s;
  s.shortWrite = 1;
  SimRig rig(s);
  FakeClock clock;
  const std::vector<std::uint8_t> data(10, 1);
  EXPECT_EQ(WriteMemory(rig.camera, clock, data.data(), 0, 10), kLinkShortWrite);
}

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
