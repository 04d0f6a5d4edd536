#include "converter/cd_audio_feed.h"
#include "converter/cd_track.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CdTrack, TrackNumberFromTheTrackText) {
  EXPECT_EQ(ParseTrackText(L"D:\\Track03.cda"), 3);
  EXPECT_EQ(ParseTrackText(L"e:\\TRACK99.CDA"), 99);
  EXPECT_EQ(ParseTrackText(L"Z:\\track10.Cda"), 10);
  for (const std::wstring text : {L"D:\\Track00.cda", L"D:\\Track3.cda", L"D:\\Track003.cda", L"D:\\Track03",
                                  L"D:\\Track03.cdaX", L"D:/Track03.cda", L"1:\\Track03.cda", L"D:\\Trick03.cda",
                                  L"D:\\Track0a.cda", L"DD\\Track03.cda", L""})
    EXPECT_FALSE(ParseTrackText(text).has_value()) << text.size();
}

CdTrackData Entry(std::uint8_t track, std::uint8_t m, std::uint8_t s, std::uint8_t f, bool data = false) {
  CdTrackData entry = {};
  entry.trackNumber = track;
  entry.controlAndAdr = static_cast<std::uint8_t>(0x10 | (data ? 0x04 : 0x00));
  entry.address[1] = m;
  entry.address[2] = s;
  entry.address[3] = f;
  return entry;
}

// A disc numbered from 3: tracks 3 and 4 audio, 5 data, then the lead-out.
CdromToc Disc() {
  CdromToc toc = {};
  toc.firstTrack = 3;
  toc.lastTrack = 5;
  toc.trackData[0] = Entry(3, 0, 2, 0);
  toc.trackData[1] = Entry(4, 3, 0, 10);
  toc.trackData[2] = Entry(5, 5, 0, 0, true);
  toc.trackData[3] = Entry(0xAA, 9, 0, 0);
  return toc;
}

TEST(CdTrack, SectorsRunToTheNextEntryLessTheLeadIn) {
  const CdromToc toc = Disc();
  const TrackSectors first = FindTrackSectors(toc, 3);
  ASSERT_EQ(first.problem, TrackProblem::None);
  EXPECT_EQ(first.range.first, 0u);  // 00:02:00 is sector 0
  EXPECT_EQ(first.range.count, (3u * 60 * 75 + 10) - 150);

  const TrackSectors second = FindTrackSectors(toc, 4);
  ASSERT_EQ(second.problem, TrackProblem::None);
  EXPECT_EQ(second.range.first, 3u * 60 * 75 + 10 - 150);
  EXPECT_EQ(second.range.count, 5u * 60 * 75 - (3u * 60 * 75 + 10));

  // The last audio track of a disc ends at the lead-out.
  CdromToc audioOnly = Disc();
  audioOnly.lastTrack = 4;
  audioOnly.trackData[2] = Entry(0xAA, 5, 0, 0);
  EXPECT_EQ(FindTrackSectors(audioOnly, 4).range.count, 5u * 60 * 75 - (3u * 60 * 75 + 10));
}

TEST(CdTrack, TracksThatCannotBeRippedAreNamed) {
  const CdromToc toc = Disc();
  EXPECT_EQ(FindTrackSectors(toc, 5).problem, TrackProblem::DataTrack);
  EXPECT_EQ(FindTrackSectors(toc, 1).problem, TrackProblem::NotOnDisc);  // below FirstTrack
  EXPECT_EQ(FindTrackSectors(toc, 2).problem, TrackProblem::NotOnDisc);
  EXPECT_EQ(FindTrackSectors(toc, 6).problem, TrackProblem::NotOnDisc);
  EXPECT_EQ(FindTrackSectors(CdromToc{}, 1).problem, TrackProblem::BadTable);  // never read

  CdromToc backwards = Disc();
  backwards.trackData[1] = Entry(4, 0, 1, 0);  // starts before track 3 and before the lead-in's end
  EXPECT_EQ(FindTrackSectors(backwards, 3).problem, TrackProblem::BadTable);
  EXPECT_EQ(FindTrackSectors(backwards, 4).problem, TrackProblem::BadTable);
}

class ScriptedDisc : public CdSectorReader {
 public:
  bool Read(std::uint32_t first, std::uint32_t count, std::uint8_t* out) override {
    if (first + count > failFrom) return false;
    for (std::uint32_t i = 0; i < count; ++i) std::memset(out + i * kRawSectorBytes, static_cast<int>((first + i) & 0xFF), kRawSectorBytes);
    reads.push_back({first, count});
    return true;
  }
  std::uint32_t failFrom = UINT32_MAX;
  std::vector<SectorRange> reads;
};

TEST(CdAudioFeed, ReadsTheRangeInRunsAndCountsProgress) {
  ScriptedDisc disc;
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
  EXPECT_EQ(all.back(), static_cast<std::uint8_t>((100 + 2 * kSectorsPerRead + 4) & 0xFF));
  EXPECT_EQ(progress.Percent(), 99);
}

TEST(CdAudioFeed, AnUnreadableRunEndsTheFeedWithItsSectors) {
  ScriptedDisc disc;
  disc.failFrom = 100 + kSectorsPerRead + 3;
  Progress progress;
  CdAudioFeed feed(disc, {100, 3 * kSectorsPerRead}, progress);
  std::vector<std::uint8_t> chunk;
  EXPECT_TRUE(feed.Next(chunk));
  EXPECT_FALSE(feed.Next(chunk));
  EXPECT_FALSE(feed.Next(chunk));
  EXPECT_FALSE(feed.Complete());
  EXPECT_EQ(feed.Problem(), L"cannot read sectors " + std::to_wstring(100 + kSectorsPerRead) + L" to " +
                                std::to_wstring(100 + 2 * kSectorsPerRead - 1) + L" of the disc");
}

}  // namespace
