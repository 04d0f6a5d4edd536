#include "converter/job/cd_audio_feed.h"
#include "doubles/cd/fake_cd_disc.h"

#include <gtest/gtest.h>

namespace {

TEST(CdAudioFeed, ReadsTheRangeInRunsAndCountsProgress) {
  FakeCdDisc disc;
  Progress progress;
  CdAudioFeed feed(disc, {100, 2 * kSectorsPerRead + 5}, progress);
  std::vector<std::uint8_t> chunk, all;
  while (feed.Next(chunk)) {
    EXPECT_LT(progress.Percent(), 100);
    all.insert(all.end(), chunk.begin(), chunk.end());
  }
  EXPECT_TRUE(feed.Complete());
  ASSERT_EQ(disc.reads.size(), 3u);
  EXPECT_EQ(disc.reads[1].first, 100 + kSectorsPerRead);
  EXPECT_EQ(disc.reads[2].count, 5u);
  ASSERT_EQ(all.size(), std::size_t{2 * kSectorsPerRead + 5} * kRawSectorBytes);
  EXPECT_EQ(all.back(), FakeCdDisc::Pattern(100 + 2 * kSectorsPerRead + 4));
  EXPECT_EQ(progress.Percent(), 99);
  EXPECT_EQ(feed.RetriedSectors(), 0u);
}

// Reads the whole range; the bytes it got, in order.
std::vector<std::uint8_t> ReadAll(CdAudioFeed& feed) {
  std::vector<std::uint8_t> chunk, all;
  while (feed.Next(chunk)) all.insert(all.end(), chunk.begin(), chunk.end());
  return all;
}

bool HoldsSectors(const std::vector<std::uint8_t>& bytes, std::uint32_t first, std::uint32_t count) {
  if (bytes.size() != std::size_t{count} * kRawSectorBytes) return false;
  for (std::uint32_t i = 0; i < count; ++i)
    if (bytes[std::size_t{i} * kRawSectorBytes] != FakeCdDisc::Pattern(first + i) ||
        bytes[std::size_t{i + 1} * kRawSectorBytes - 1] != FakeCdDisc::Pattern(first + i))
      return false;
  return true;
}

TEST(CdAudioFeed, AFailedReadIsTriedAgainThenSectorBySector) {
  const std::uint32_t bad = 100 + kSectorsPerRead + 3;  // in the second run
  Progress progress;
  {
    // Recovers on the second try: the run is read whole again.
    FakeCdDisc disc;
    disc.failingReads[bad] = 1;
    CdAudioFeed feed(disc, {100, 3 * kSectorsPerRead}, progress);
    EXPECT_TRUE(HoldsSectors(ReadAll(feed), 100, 3 * kSectorsPerRead));
    EXPECT_TRUE(feed.Complete());
    EXPECT_EQ(feed.RetriedSectors(), kSectorsPerRead);
    EXPECT_EQ(disc.reads.size(), 4u);
  }
  {
    // Fails every try of its run and the first alone: read sector by sector.
    FakeCdDisc disc;
    disc.failingReads[bad] = kReadTries + 1;
    CdAudioFeed feed(disc, {100, 3 * kSectorsPerRead}, progress);
    EXPECT_TRUE(HoldsSectors(ReadAll(feed), 100, 3 * kSectorsPerRead));
    EXPECT_TRUE(feed.Complete());
    EXPECT_EQ(feed.RetriedSectors(), kSectorsPerRead);
    EXPECT_EQ(disc.reads.at(1 + kReadTries).count, 1u);
  }
  {
    // Never reads: the feed ends there, naming the sector.
    FakeCdDisc disc;
    disc.failingReads[bad] = FakeCdDisc::kNeverReads;
    CdAudioFeed feed(disc, {100, 3 * kSectorsPerRead}, progress);
    ReadAll(feed);
    std::vector<std::uint8_t> chunk;
    EXPECT_FALSE(feed.Next(chunk));
    EXPECT_FALSE(feed.Complete());
    EXPECT_EQ(feed.Problem(), L"cannot read sector " + std::to_wstring(bad) + L" of the disc after 3 tries");
    // One run, its three tries, the sectors before the bad one, and the bad one's three tries.
    EXPECT_EQ(disc.reads.size(), 1u + kReadTries + 3 + kReadTries);
  }
  {
    // The disc taken out: no sector is tried alone, and the feed says why it ended.
    FakeCdDisc disc;
    disc.failingReads[bad] = FakeCdDisc::kNeverReads;
    disc.discIn = false;
    CdAudioFeed feed(disc, {100, 3 * kSectorsPerRead}, progress);
    ReadAll(feed);
    EXPECT_FALSE(feed.Complete());
    EXPECT_EQ(feed.Problem(), L"the disc was taken out of the drive");
    EXPECT_EQ(disc.reads.size(), 1u + kReadTries);
  }
}

}  // namespace
