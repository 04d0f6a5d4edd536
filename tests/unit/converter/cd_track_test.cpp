#include "converter/media/cd_track.h"
#include "doubles/cd/fake_cd_device.h"

#include <gtest/gtest.h>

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

TEST(CdTrack, TheLastAudioTrackBeforeADataSessionEndsBeforeTheGap) {
  // Tracks 1 to 3 audio of three minutes each, track 4 data in a second session.
  const CdromToc enhanced = MakeFakeToc(1, 4, true);
  const TrackSectors last = FindTrackSectors(enhanced, 3);
  ASSERT_EQ(last.problem, TrackProblem::None);
  EXPECT_EQ(last.range.first, 2u * 13500);
  EXPECT_EQ(last.range.count, 13500u);
  EXPECT_EQ(FindTrackSectors(enhanced, 2).range.count, 13500u);
  EXPECT_EQ(FindTrackSectors(enhanced, 4).problem, TrackProblem::DataTrack);

  // A lead-out marked like a data track does not shorten the audio track before it.
  CdromToc audioOnly = MakeFakeToc(1, 3);
  audioOnly.trackData[3].controlAndAdr = 0x14;
  EXPECT_EQ(FindTrackSectors(audioOnly, 3).range.count, 13500u);
  // A data track too close for a session gap is only the next track.
  CdromToc close = Disc();
  EXPECT_EQ(FindTrackSectors(close, 4).range.count, 5u * 60 * 75 - (3u * 60 * 75 + 10));
}

}  // namespace
