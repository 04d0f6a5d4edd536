/*
 * Exercises CD drive discovery, the track dialog's logic and the building of track texts against a
 * fake device and a fake view. A showing lists the drives in the view, opens the one in the drive
 * box, reads its table of contents into the shared CdSession and adds the tracks. The fixture
 * keeps device, session and logic for a whole test while each showing gets a new view, so whatever
 * survives between showings lives in the session or the logic. The order of showings within a test
 * therefore matters.
 */
#include "orvina/cd/cd_discovery.h"

#include <gtest/gtest.h>

#include <optional>

#include "doubles/cd/fake_cd_device.h"
#include "orvina/cd/track_dialog_logic.h"
#include "orvina/cd/track_texts.h"

namespace {

using Texts = std::vector<std::wstring>;

// Both selections are indexes into the recorded lists, with -1 for none. A test makes its choice
// by setting selectedTrack before it calls a handler of the logic.
class FakeTrackDialogView : public TrackDialogView {
 public:
  void AddDrive(const std::wstring& drive) override { drives.push_back(drive); }
  void SelectFirstDrive() override { selectedDrive = drives.empty() ? -1 : 0; }
  // With no drive selected the box reads as empty text, which is the state the logic meets on a
  // machine without a CD drive.
  std::wstring DriveBoxText() const override { return selectedDrive < 0 ? L"" : drives[selectedDrive]; }
  void AddTrack(const std::wstring& track) override { tracks.push_back(track); }
  std::optional<std::wstring> SelectedTrack() const override {
    if (selectedTrack < 0) return std::nullopt;
    return tracks[selectedTrack];
  }
  void End(int result) override { ended = result; }

  Texts drives;
  Texts tracks;
  int selectedDrive = -1;
  int selectedTrack = -1;
  std::optional<int> ended;
};

// One program run: the run's drive and disc start out as at start-up.
class CdDiscovery : public ::testing::Test {
 protected:
  // One showing of the track dialog.
  FakeTrackDialogView Show() {
    // The logic gets the view only as an argument, so the filled view can be returned and handed
    // to later handler calls.
    FakeTrackDialogView view;
    logic.OnInitDialog(view, device);
    return view;
  }

  FakeCdDevice device;
  CdSession disc;
  // Must stay below disc: members are built in declaration order, and the logic's constructor
  // takes the session.
  TrackDialogLogic logic{disc};
};

TEST_F(CdDiscovery, ProbesRootPathsOfCToYAndListsTheCdDrivesInLetterOrder) {
  // B and Z sit just outside the probed range, and E comes before D, so neither the filtering nor
  // the ordering can pass by accident.
  for (wchar_t letter : {L'B', L'E', L'D', L'Z', L'Y'}) device.drives[letter] = FakeCdDrive{};
  EXPECT_EQ(FindCdDrives(device), (Texts{L"D:", L"E:", L"Y:"}));
  // C to Y is 23 letters. The ASSERT also keeps front() and back() from running on an empty list.
  ASSERT_EQ(device.probed.size(), 23u);
  EXPECT_EQ(device.probed.front(), L"C:\\");
  EXPECT_EQ(device.probed.back(), L"Y:\\");
}

// The expected number of listed tracks is separate from lastTrack because the list is capped;
// lastText is not looked at when nothing is listed.
struct DiscCase {
  const char* name;
  int firstTrack;
  int lastTrack;
  std::size_t listed;
  const wchar_t* lastText;
};

class DiscContents : public CdDiscovery, public ::testing::WithParamInterface<DiscCase> {};

TEST_P(DiscContents, ListsTracksOneToLastTrack) {
  const DiscCase& c = GetParam();
  device.drives[L'D'] = FakeCdDrive{true, true, c.firstTrack, c.lastTrack};
  const FakeTrackDialogView view = Show();
  EXPECT_EQ(view.drives, Texts{L"D:"});
  EXPECT_EQ(view.selectedDrive, 0);
  EXPECT_EQ(device.opened, Texts{L"\\\\.\\D:"});
  ASSERT_EQ(view.tracks.size(), c.listed);
  if (c.listed) {
    EXPECT_EQ(view.tracks.front(), L"D:\\Track01");
    EXPECT_EQ(view.tracks.back(), c.lastText);
  }
  // The session keeps the number as read: 150 stays 150 here although the dialog lists only 99
  // tracks.
  EXPECT_EQ(disc.m_cdToc.lastTrack, c.lastTrack);
  EXPECT_NE(disc.m_hCdDevice, kNoCdHandle);
  EXPECT_NE(disc.m_hCdDevice, kInvalidCdHandle);
}

// FirstTrack3 expects five entries starting at Track01: the dialog counts from one and ignores the
// disc's first track. AudioTrackTexts below does start at the first track, so the same 3 to 5
// gives three texts there.
INSTANTIATE_TEST_SUITE_P(Discs, DiscContents,
                         ::testing::Values(DiscCase{"LastTrack0", 1, 0, 0, L""},
                                           DiscCase{"LastTrack9", 1, 9, 9, L"D:\\Track09"},
                                           DiscCase{"LastTrack12", 1, 12, 12, L"D:\\Track12"},
                                           DiscCase{"LastTrack99", 1, 99, 99, L"D:\\Track99"},
                                           DiscCase{"FirstTrack3", 3, 5, 5, L"D:\\Track05"},
                                           DiscCase{"CorruptLastTrack", 1, 150, 99, L"D:\\Track99"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a CD pattern of a batch matches: the disc's own audio tracks, from its first to its last
// and never past the two digits of a track text.
TEST(AudioTrackTexts, RunFromTheFirstToTheLastAudioTrackAndNeverPast99) {
  struct Case {
    int first;
    int last;
    int dataTrack;  // 0 for none
    Texts expected;
  };
  const Case cases[] = {
      {1, 3, 0, {L"E:\\Track01", L"E:\\Track02", L"E:\\Track03"}},
      {3, 5, 0, {L"E:\\Track03", L"E:\\Track04", L"E:\\Track05"}},
      {0, 2, 0, {L"E:\\Track01", L"E:\\Track02"}},
      {2, 4, 3, {L"E:\\Track02", L"E:\\Track04"}},
      {98, 150, 0, {L"E:\\Track98", L"E:\\Track99"}},
      {5, 3, 0, {}},
      {1, 0, 0, {}},
  };
  for (const Case& c : cases) {
    CdromToc disc = {};
    disc.firstTrack = static_cast<uint8_t>(c.first);
    disc.lastTrack = static_cast<uint8_t>(c.last);
    if (c.dataTrack) {
      // The mark goes into entry 0 whatever the track's number, so the data track has to be found
      // by its trackNumber, not by position: 2 to 4 with data track 3 leaves tracks 2 and 4.
      disc.trackData[0].trackNumber = static_cast<uint8_t>(c.dataTrack);
      disc.trackData[0].controlAndAdr = 0x14;
    }
    EXPECT_EQ(AudioTrackTexts(L'E', disc), c.expected) << c.first << "-" << c.last;
  }
}

TEST_F(CdDiscovery, ListsTheTracksOfTheFirstDriveOnly) {
  // The first drive opens but holds no disc. Its empty list must stay empty instead of falling
  // through to the seven tracks in E.
  device.drives[L'D'] = FakeCdDrive{false, true, 1, 0};
  device.drives[L'E'] = FakeCdDrive{true, true, 1, 7};
  const FakeTrackDialogView view = Show();
  EXPECT_EQ(view.drives, (Texts{L"D:", L"E:"}));
  EXPECT_EQ(view.selectedDrive, 0);
  EXPECT_EQ(device.opened, Texts{L"\\\\.\\D:"});
  EXPECT_TRUE(view.tracks.empty());
}

TEST_F(CdDiscovery, WithoutADriveStoresTheFailedOpenAndNeverTriesAgainInTheRun) {
  FakeTrackDialogView first = Show();
  EXPECT_TRUE(first.drives.empty());
  EXPECT_TRUE(device.opened.empty()) << "opened a bare device prefix";
  EXPECT_EQ(disc.m_hCdDevice, kInvalidCdHandle);

  device.drives[L'D'] = FakeCdDrive{true, true, 1, 12};  // attached later
  FakeTrackDialogView second = Show();
  EXPECT_EQ(second.drives, Texts{L"D:"});
  // The stored failure ends the showing after the drives are listed but before one is selected,
  // hence a filled list with no selection and no open.
  EXPECT_EQ(second.selectedDrive, -1);
  EXPECT_TRUE(second.tracks.empty());
  EXPECT_TRUE(device.opened.empty());
}

TEST_F(CdDiscovery, AnUnopenableDriveIsAFailedOpenForTheRestOfTheRun) {
  device.drives[L'D'] = FakeCdDrive{true, false, 1, 12};
  EXPECT_TRUE(Show().tracks.empty());
  EXPECT_EQ(disc.m_hCdDevice, kInvalidCdHandle);
  // The drive would open now, but the invalid handle stored by the first showing blocks a second
  // attempt, so the count of opens stays at one.
  device.drives[L'D'].openable = true;
  EXPECT_TRUE(Show().tracks.empty());
  EXPECT_EQ(device.opened.size(), 1u);
}

TEST_F(CdDiscovery, ADiscInsertedLaterIsReadAtTheNextShowing) {
  device.drives[L'D'] = FakeCdDrive{false, true, 1, 12};
  disc.m_cdToc = MakeFakeToc(1, 4);  // from an earlier disc
  EXPECT_TRUE(Show().tracks.empty());
  // Copied before the next showing, which closes this handle and stores a new one. An empty drive
  // still yields a valid handle, and that is what allows the later retry.
  const CdHandle emptyDrive = disc.m_hCdDevice;
  EXPECT_NE(emptyDrive, kInvalidCdHandle);
  EXPECT_EQ(disc.m_cdToc.lastTrack, 4) << "a failed read must keep the earlier table";

  device.drives[L'D'].disc = true;
  EXPECT_EQ(Show().tracks.size(), 12u);
  EXPECT_EQ(device.opened.size(), 2u);
  EXPECT_EQ(device.closed, std::vector<CdHandle>{emptyDrive});
  EXPECT_NE(disc.m_hCdDevice, emptyDrive);
  EXPECT_EQ(disc.m_cdToc.lastTrack, 12);
}

TEST_F(CdDiscovery, TheChosenTrackIsKeptAcrossShowingsAndCancels) {
  device.drives[L'D'] = FakeCdDrive{true, true, 1, 12};
  FakeTrackDialogView view = Show();
  EXPECT_EQ(logic.m_strTrackPath, L"");

  // Index 2 is the third entry, Track03; index 6 further down is Track07.
  view.selectedTrack = 2;
  logic.OnSelChange(view);
  EXPECT_EQ(logic.m_strTrackPath, L"D:\\Track03");
  EXPECT_FALSE(view.ended);

  FakeTrackDialogView again = Show();  // and cancelled at once
  EXPECT_EQ(logic.m_strTrackPath, L"D:\\Track03");

  again.selectedTrack = 6;
  logic.OnDoubleClick(again);
  EXPECT_EQ(logic.m_strTrackPath, L"D:\\Track07");
  EXPECT_EQ(again.ended, kTrackDialogOk);
}

TEST_F(CdDiscovery, ADoubleClickWithNothingSelectedKeepsTheDialogAndThePath) {
  device.drives[L'D'] = FakeCdDrive{true, true, 1, 12};
  // Set by hand so that a double click that cleared or replaced the path would show.
  logic.m_strTrackPath = L"D:\\Track05";
  FakeTrackDialogView view = Show();
  logic.OnDoubleClick(view);
  EXPECT_FALSE(view.ended);
  EXPECT_EQ(logic.m_strTrackPath, L"D:\\Track05");
}

TEST(TrackText, HasTwoDigits) {
  EXPECT_EQ(TrackText(L'D', 3), L"D:\\Track03");
  EXPECT_EQ(TrackText(L'E', 99), L"E:\\Track99");
}

}  // namespace
