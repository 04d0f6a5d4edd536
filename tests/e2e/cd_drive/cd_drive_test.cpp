// The shipped Orvina.exe, its converter library and engine read a disc through Wine's own CD-ROM
// layer: drive types, the raw device, its table of contents and raw audio sectors. The harness
// gives the program a Wine whose D: is an empty CD-ROM drive; each case puts its disc in.
#include <algorithm>

#include "test_disc.h"
#include "tests/e2e/driver/host_command.h"
#include "tests/e2e/orvina/orvina_session.h"

namespace e2e {
namespace {

using WideLines = std::vector<std::wstring>;

std::wstring TrackText(int n) { return (n < 10 ? L"D:\\Track0" : L"D:\\Track") + std::to_wstring(n); }

class CdDrive : public OrvinaSession {
 protected:
  void SetUp() override {
    ASSERT_FALSE(EnvPath(L"E2E_CD_DRIVE_SCRIPT").empty()) << "scripts/lib/run-e2e gives these cases their CD drive";
    // Whatever an earlier case left in the drive comes out.
    ASSERT_TRUE(Drive("--remove"));
  }
  // The drive script on the disc image, or on "--remove".
  bool Drive(const std::string& what) {
    const auto run = RunOnHost(folder.Path(), ShellQuote(HostText(EnvPath(L"E2E_CD_DRIVE_SCRIPT"))) + " " +
                                                  ShellQuote(HostText(EnvPath(L"E2E_CD_DRIVE_PREFIX"))) + " " +
                                                  what + " D");
    return run && run->exitCode == 0;
  }
  void Insert(const TestDisc& disc) {
    WriteDisc(folder, L"disc", disc);
    ASSERT_TRUE(Drive("disc.cue")) << "the disc did not go in";
  }
  void StartInCdMode() {
    StartShipped();
    ChooseMode(IDC_CD_MODE);
  }

  HWND OpenTrackDialog() {
    PostClick(window, IDC_BROWSE_INPUT);
    return app.WaitForOwnedDialog(window, L"SelectCDTrack");
  }
  void CloseTrackDialog(HWND dialog, int button) {
    ASSERT_TRUE(Click(dialog, button));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  }
  // Picks a track as a double-click does; the choice lands in the input box.
  void ChooseTrack(int n) {
    HWND dialog = OpenTrackDialog();
    ASSERT_NE(dialog, nullptr);
    SendMessageW(GetDlgItem(dialog, IDC_TRACK_LIST), LB_SETCURSEL, static_cast<WPARAM>(n - 1), 0);
    PostCommand(dialog, IDC_TRACK_LIST, LBN_DBLCLK);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    ASSERT_EQ(ItemText(window, IDC_INPUT_PATH), TrackText(n));
  }

  WideLines List() const { return ListLines(window, IDC_INFO_LIST); }
  std::string ListText() const {
    std::string text;
    for (const auto& line : List()) text += "\n  " + HostText(line);
    return text;
  }
  bool Listed(const std::wstring& line) const {
    const WideLines lines = List();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // The host's ffmpeg decodes an output to the disc's own format.
  Pcm Decoded(const std::wstring& mp3) {
    std::string name = HostText(mp3);
    std::replace(name.begin(), name.end(), '\\', '/');
    const auto run = RunOnHost(folder.Path(), "ffmpeg -v error -y -i " + ShellQuote(name) +
                                                  " -f s16le -ac 2 -ar 44100 " + ShellQuote(name + ".pcm"));
    if (!run || run->exitCode != 0) return {};
    const auto bytes = folder.ReadBytes(mp3 + L".pcm");
    Pcm pcm(bytes.size() / 2);
    for (std::size_t i = 0; i < pcm.size(); ++i)
      pcm[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return pcm;
  }
  void ExpectTheSoundOf(const Pcm& source, const std::wstring& mp3) {
    const Pcm decoded = Decoded(mp3);
    ASSERT_FALSE(decoded.empty()) << HostText(mp3) << " does not decode";
    const SoundMatch match = Match(source, decoded);
    // One MP3 frame holds 1152 samples; the decoder drops the encoder's delay as the file's header
    // says, so the sound starts where it did, and a read a sector (588 frames) off shows.
    EXPECT_LE(std::abs(match.frameDifference), 1152) << HostText(mp3);
    EXPECT_LE(std::abs(match.lag), 32) << HostText(mp3);
    EXPECT_GT(match.left, 0.99) << HostText(mp3) << " at lag " << match.lag;
    EXPECT_GT(match.right, 0.99) << HostText(mp3) << " at lag " << match.lag;
  }

  // Convert, the end message, and the window idle and answering again.
  void ConvertToTheEnd(DWORD timeoutMs = 60000) {
    ConvertAndWaitForTheEnd(timeoutMs);
    EXPECT_TRUE(IsEnabled(window, IDC_CONVERT));
    EXPECT_TRUE(Click(window, IDC_RATE_16K));
  }
};

TEST_F(CdDrive, TheTrackDialogListsTheDiscsTracksInOrderAndHandsBackTheChoice) {
  Insert(ThreeTones());
  StartInCdMode();
  HWND dialog = OpenTrackDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ComboLines(dialog, IDC_DRIVE_BOX), WideLines{L"D:"});
  EXPECT_EQ(ListLines(dialog, IDC_TRACK_LIST), (WideLines{TrackText(1), TrackText(2), TrackText(3)}));
  CloseTrackDialog(dialog, IDC_TRACK_CANCEL);
  ChooseTrack(2);
}

TEST_F(CdDrive, A99TrackDiscListsEveryTrackAndItsLastConverts) {
  const TestDisc disc = NinetyNineShortTracks();
  Insert(disc);
  StartInCdMode();
  HWND dialog = OpenTrackDialog();
  ASSERT_NE(dialog, nullptr);
  WideLines expected;
  for (int n = 1; n <= 99; ++n) expected.push_back(TrackText(n));
  EXPECT_EQ(ListLines(dialog, IDC_TRACK_LIST), expected);
  CloseTrackDialog(dialog, IDC_TRACK_CANCEL);
  // The last track ends at the lead-out, the table's hundredth entry.
  ChooseTrack(99);
  ASSERT_TRUE(SetItemText(window, IDC_OUTPUT_PATH, folder.File(L"last")));
  ConvertToTheEnd();
  ExpectTheSoundOf(disc.tracks[98].sound, L"last.mp3");
}

TEST_F(CdDrive, ATrackBecomesAnMp3OfItsSoundAtEitherRate) {
  const TestDisc disc = ThreeTones();
  Insert(disc);
  StartInCdMode();
  ChooseTrack(2);
  for (const auto& [rate, name] : {std::pair{IDC_RATE_8K, L"at8k"}, std::pair{IDC_RATE_16K, L"at16k"}}) {
    ASSERT_TRUE(Click(window, rate));
    ASSERT_TRUE(SetItemText(window, IDC_OUTPUT_PATH, folder.File(name)));
    ConvertToTheEnd();
    ExpectTheSoundOf(disc.tracks[1].sound, std::wstring(name) + L".mp3");
  }
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

TEST_F(CdDrive, ABatchOfEveryTrackConvertsEachTrackOnce) {
  const TestDisc disc = ThreeTones();
  Insert(disc);
  StartInCdMode();
  CreateDirectoryW(folder.File(L"out").c_str(), nullptr);
  // The dialog reads the disc that the pattern's tracks come from.
  CloseTrackDialog(OpenTrackDialog(), IDC_TRACK_CANCEL);
  Type(L"D:\\Track*", folder.File(L"out\\*.mp3"));
  ConvertToTheEnd(120000);
  for (int n = 1; n <= 3; ++n) {
    const WideLines lines = List();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), L"File " + std::to_wstring(n) + L" of 3: " + TrackText(n)), 1)
        << ListText();
    ExpectTheSoundOf(disc.tracks[static_cast<std::size_t>(n - 1)].sound, L"out\\" + TrackText(n).substr(3) + L".mp3");
  }
}

TestDisc WithABadSector() {
  TestDisc disc = ThreeTones();
  disc.unreadableSector = 300 + 200;
  return disc;
}
// A drive this slow takes seconds for a track: time to take the disc out, or to stop.
TestDisc Slow() {
  TestDisc disc = ThreeTones();
  disc.readDelayMs = 200;
  return disc;
}

struct Fault {
  const char* name;
  TestDisc (*disc)();  // nothing: the drive stays empty
  const wchar_t* input;
  bool takenOutDuringTheRead;
  const wchar_t* line;
};

class CdDriveFault : public CdDrive, public ::testing::WithParamInterface<Fault> {};

TEST_P(CdDriveFault, GivesItsLineLeavesNoFileAndTheWindowAnswers) {
  const Fault& fault = GetParam();
  if (fault.disc) Insert(fault.disc());
  StartInCdMode();
  CloseTrackDialog(OpenTrackDialog(), IDC_TRACK_CANCEL);
  Type(fault.input, folder.File(L"out"));
  if (fault.takenOutDuringTheRead) {
    PostClick(window, IDC_CONVERT);
    ASSERT_TRUE(WaitFor([&] { return ProgressPos(window, IDC_PROGRESS) > 0; }, 30000)) << "no progress shown";
    ASSERT_TRUE(Drive("--remove"));
    HWND box = WaitForBox(kOrvinaCaption, 30000);
    ASSERT_NE(box, nullptr) << "no end message";
    ASSERT_TRUE(Click(box, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    EXPECT_TRUE(IsEnabled(window, IDC_CONVERT));
  } else {
    ConvertToTheEnd();
  }
  EXPECT_TRUE(Listed(fault.line)) << ListText();
  EXPECT_FALSE(folder.Exists(L"out.mp3"));
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
  EXPECT_TRUE(Click(window, IDC_MEDIA_MODE));
}

INSTANTIATE_TEST_SUITE_P(
    Drive, CdDriveFault,
    ::testing::Values(Fault{"NoDisc", nullptr, L"D:\\Track01", false, L"Failed: there is no disc in the drive."},
                      Fault{"DataTrack", DataFirst, L"D:\\Track01", false,
                            L"Failed: track 1 is a data track, not audio."},
                      Fault{"UnreadableSector", WithABadSector, L"D:\\Track02", false,
                            L"Failed: cannot read sector 500 of the disc after 3 tries."},
                      Fault{"TakenOutDuringTheRead", Slow, L"D:\\Track02", true,
                            L"Failed: the disc was taken out of the drive."},
                      // The letter search finds the open drive: a typed track of another is refused.
                      Fault{"AnotherDrivesTrack", ThreeTones, L"E:\\Track02", false,
                            L"Failed: E:\\Track02.cda names drive E:, but the open drive is D:."}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST_F(CdDrive, StopDuringATrackEndsTheReadAtOnceAndLeavesNoFile) {
  Insert(Slow());
  StartInCdMode();
  ChooseTrack(2);
  ASSERT_TRUE(SetItemText(window, IDC_OUTPUT_PATH, folder.File(L"stopped")));
  PostClick(window, IDC_CONVERT);
  ASSERT_TRUE(WaitFor([&] { return ProgressPos(window, IDC_PROGRESS) > 0; }, 30000)) << "no progress shown";
  const ULONGLONG stopped = GetTickCount64();
  ASSERT_TRUE(Click(window, IDC_STOP));
  HWND box = WaitForBox(kOrvinaCaption, 10000);
  ASSERT_NE(box, nullptr) << "no end message";
  // The track's 17 reads would take over three seconds more.
  EXPECT_LT(GetTickCount64() - stopped, 1500u);
  ASSERT_TRUE(Click(box, IDOK));
  EXPECT_FALSE(folder.Exists(L"stopped.mp3"));
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

}  // namespace
}  // namespace e2e
