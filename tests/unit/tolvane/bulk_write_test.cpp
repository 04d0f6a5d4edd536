/*
 * Runs BulkWrite on a simulated camera and a fake clock that notes each sleep instead of waiting.
 * A table of sizes checks that the data leaves in whole chunks followed by the rest, and a second
 * table breaks one numbered write and checks what was sent until then. The remaining tests cover a
 * refused chunk size, an absent camera and the pipe that is opened. After a run the tests read the
 * rig's transcript, where write lines and streamed bytes are kept apart, and the camera's count of
 * open handles.
 */
#include "tolvane/link/bulk_write.h"

#include <gtest/gtest.h>

#include "fake_clock.h"
#include "sim_rig.h"
#include "tolvane/link/link_status.h"

namespace {

// The term i * 7 repeats every 256 bytes, so i >> 8 is added to make neighbouring 256-byte blocks
// differ. Byte 0 is 0, byte 256 is 1 and byte 4096 is 16, which makes swapped 4096-byte chunks
// visible.
std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
  return bytes;
}

// Searching backwards from position 0 can match only at the start of the line, so this is a prefix
// test that drops the request lines.
std::vector<std::string> Writes(const std::vector<std::string>& lines) {
  std::vector<std::string> writes;
  for (const auto& line : lines)
    if (line.rfind("write", 0) == 0) writes.push_back(line);
  return writes;
}

struct ChunkingCase {
  const char* name;
  std::uint32_t length;
  std::uint32_t chunk;
  std::vector<std::string> writes;
  std::vector<std::uint32_t> pauses;
};

class Chunking : public ::testing::TestWithParam<ChunkingCase> {};

TEST_P(Chunking, WritesWholeChunksThenTheRestWithPausesAfterWholeChunks) {
  const ChunkingCase& c = GetParam();
  SimRig rig;
  FakeClock clock;
  const auto data = Pattern(c.length);
  EXPECT_EQ(BulkWrite(rig.camera, clock, c.length, c.chunk, data.data()), kLinkOk);
  EXPECT_EQ(Writes(rig.transcript.lines), c.writes);
  EXPECT_EQ(clock.sleeps, c.pauses);
  // The Empty case also expects one stream: with length 0 the data pipe is still opened, and
  // nothing is written to it.
  ASSERT_EQ(rig.transcript.streams.size(), 1u);
  EXPECT_EQ(rig.transcript.streams[0], data);
  EXPECT_EQ(rig.camera.OpenHandles(), 0u);
}

// The first whole chunk is followed by 500 ms and later whole chunks by 1 ms, while a rest gets no
// pause. With 12293 bytes and chunks of 4096 that gives three whole chunks, 5 bytes, and pauses
// 500, 1, 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Chunking,
    ::testing::Values(
        ChunkingCase{"Empty", 0, 4096, {}, {}},
        ChunkingCase{"ShorterThanAChunk", 100, 4096, {"write length=100 ok"}, {}},
        ChunkingCase{"OneWholeChunk", 4096, 4096, {"write length=4096 ok"}, {500}},
        ChunkingCase{"WholeChunksAndRest", 3 * 4096 + 5, 4096,
                     {"write length=4096 ok", "write length=4096 ok", "write length=4096 ok", "write length=5 ok"},
                     {500, 1, 1}},
        ChunkingCase{"StagingBlockSized", 2 * 0x10000, 0x10000,
                     {"write length=65536 ok", "write length=65536 ok"}, {500, 1}},
        ChunkingCase{"OneByteChunks", 3, 1, {"write length=1 ok", "write length=1 ok", "write length=1 ok"},
                     {500, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// failWrite and shortWrite count writes from 1, and 0 means no such fault. A short write takes one
// byte less than it was given, so ShortMiddle streams 4096 + 4095 bytes.
struct FaultCase {
  const char* name;
  int failWrite;
  int shortWrite;
  int status;
  std::size_t pauses;
  std::size_t streamed;  // bytes the camera took
};

class Faults : public ::testing::TestWithParam<FaultCase> {};

// 3 whole chunks of 4096 and a rest of 10: writes 1 (first), 2 (middle), 4 (last).
TEST_P(Faults, EndTheWriteWithItsStatusAndReleaseEverything) {
  const FaultCase& c = GetParam();
  CameraScenario scenario;
  scenario.failWrite = c.failWrite;
  scenario.shortWrite = c.shortWrite;
  SimRig rig(scenario);
  FakeClock clock;
  const auto data = Pattern(3 * 4096 + 10);
  EXPECT_EQ(BulkWrite(rig.camera, clock, static_cast<std::uint32_t>(data.size()), 4096, data.data()), c.status);
  // A pause follows a whole chunk only once it was taken in full, so a fault in write 2 leaves one
  // pause and a fault in write 4 leaves three.
  EXPECT_EQ(clock.sleeps.size(), c.pauses);
  ASSERT_EQ(rig.transcript.streams.size(), 1u);
  EXPECT_EQ(rig.transcript.streams[0].size(), c.streamed);
  EXPECT_EQ(rig.camera.OpenHandles(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Faults,
                         ::testing::Values(FaultCase{"FailFirst", 1, 0, kLinkWriteFailed, 0, 0},
                                           FaultCase{"ShortFirst", 0, 1, kLinkShortWrite, 0, 4095},
                                           FaultCase{"FailMiddle", 2, 0, kLinkWriteFailed, 1, 4096},
                                           FaultCase{"ShortMiddle", 0, 2, kLinkShortWrite, 1, 2 * 4096 - 1},
                                           FaultCase{"FailLast", 4, 0, kLinkWriteFailed, 3, 3 * 4096},
                                           FaultCase{"ShortLast", 0, 4, kLinkShortWrite, 3, 3 * 4096 + 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BulkWriteRefusals, AChunkSizeTheStagingBlockCannotTakeOpensAndWritesNothing) {
  // These are the values just outside the accepted range: 1 and 0x10000 both succeed in the
  // chunking table.
  for (std::uint32_t chunk : {0u, 0x10001u}) {
    SimRig rig;
    FakeClock clock;
    const auto data = Pattern(0x20000);
    EXPECT_EQ(BulkWrite(rig.camera, clock, 0x20000, chunk, data.data()), kLinkBadChunkSize) << chunk;
    EXPECT_TRUE(rig.camera.OpenedPaths().empty());
    EXPECT_TRUE(clock.sleeps.empty());
  }
}

TEST(BulkWriteRefusals, WithoutACameraEvenAnEmptyWriteGives21) {
  SimRig rig(NoCamera());
  FakeClock clock;
  // Length 0 does not skip the search for the camera, so the missing device is reported even
  // though there is nothing to send.
  EXPECT_EQ(BulkWrite(rig.camera, clock, 0, 4096, nullptr), kLinkNotOpened);
  EXPECT_TRUE(rig.transcript.lines.empty());
}

TEST(BulkWritePipe, GoesToPipe01) {
  SimRig rig;
  FakeClock clock;
  const auto data = Pattern(10);
  ASSERT_EQ(BulkWrite(rig.camera, clock, 10, 4096, data.data()), kLinkOk);
  // Looking for the device opens paths too, so only the last opened path is the pipe that carries
  // the data.
  EXPECT_EQ(rig.camera.OpenedPaths().back(), SimulatedCamera::InterfacePath(0) + L"\\PIPE01");
}

}  // namespace
