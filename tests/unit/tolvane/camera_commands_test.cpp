#include "tolvane/link/camera_commands.h"

#include <gtest/gtest.h>

#include "fake_clock.h"
#include "sim_rig.h"
#include "tolvane/link/link_status.h"

namespace {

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
    // Request 0 is the eight-byte query, so r[k] is the read of byte k, with the byte number sent
    // in the value field.
    for (std::uint16_t k = 1; k <= 4; ++k) {
      EXPECT_EQ(r[k].value, k);
      EXPECT_EQ(r[k].length, 1u);
    }
    // Bytes 1 to 4 are replaced by the single reads, while byte 0 and bytes 5 to 7 stay as the
    // first answer gave them.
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
  // Request 1 is the eight-byte query and request 2 has already replaced byte 1, so a failed query
  // leaves a mixed result in the buffer.
  EXPECT_EQ(result[1], 21);
  EXPECT_EQ(result[2], 12);  // left as the first answer had it
}

TEST(GetCustomerVersion, AnAbsentEntryZeroesBytes0To4AndSendsNothing) {
  SimRig rig(Versions(2));
  // This has to come after the rig is made, because making the rig resets the request table.
  g_requestTable.customerVersion = {kAbsentRequest, kAbsentIndex, 0, 6};
  // The buffer starts with ones so that zeroed bytes can be told from untouched ones.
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
  // Address and length travel as two little-endian 32-bit numbers: 0x12345678 becomes 78 56 34 12,
  // and 5000, which is 0x1388, becomes 88 13 00 00.
  EXPECT_EQ(RequestLine(rig.camera.Requests()[0]),
            "request code=0xFD index=0x04F3 value=0x0000 length=8 dir=out ioctl=0x0022000C" + kBlock +
                " ok data=7856341288130000");
  ASSERT_EQ(rig.transcript.streams.size(), 1u);
  EXPECT_EQ(rig.transcript.streams[0], data);
  // The 5000 bytes make one whole chunk, which is followed by the 500 ms pause, and a shorter
  // rest, which is not.
  EXPECT_EQ(clock.sleeps, std::vector<std::uint32_t>{500});
}

TEST(WriteMemory, WithLength0AnnouncesAnEmptyWriteAndWritesNothing) {
  SimRig rig;
  FakeClock clock;
  EXPECT_EQ(WriteMemory(rig.camera, clock, nullptr, 0x9000, 0), kLinkOk);
  // The announcement is sent even for an empty write: address 0x9000 as 00 90 00 00, then four
  // zero bytes of length.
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
  // No stream at all means that the data pipe was not even opened after the announcement failed.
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

}  // namespace
