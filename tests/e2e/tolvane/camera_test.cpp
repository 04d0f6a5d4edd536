#include <algorithm>
#include <sstream>
#include <vector>

#include "camera_session.h"

namespace e2e {
namespace {

TEST_F(CameraSession, VersionCheckWithoutACameraFails) {
  Start("[DevNo]\r\nChipID=3\r\n");
  ASSERT_TRUE(Click(window, IDC_VERSION_CHECK));
  EXPECT_TRUE(LinesBecome({L"Get AP Version Failed!",
                           L"No camera was found. Connect it in Setup mode, check that its driver is installed, and "
                           L"press Ver. Check again."}));
}

TEST_F(CameraSession, KernelDownloadWithoutACameraFails) {
  folder.WriteBytes(L"usbisp.bin", Pattern(100, 1));
  Start("[DevNo]\r\nChipID=4\r\n");
  PostClick(window, IDC_ISP);
  EXPECT_TRUE(LinesBecome({L"Ready to download usbisp.bin ...", L"Begin to download usbisp.bin ...",
                           L"Download usbisp.bin Fail!",
                           L"No camera was found. Connect it in Setup mode, check that its driver is installed, and "
                           L"press ISP again."}));
}

TEST_F(CameraSession, DirectProgrammingWithoutACameraStopsAfterPreparing) {
  folder.WriteBytes(L"cam.bin", Pattern(1000, 2));
  Start("[DevNo]\r\nChipID=3\r\n");
  HWND question = PressIspAndChoose(L"cam.bin");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(MessageBoxText(question), L"Are you sure to down the file to your camera?\nPath:" + folder.File(L"cam.bin"));
  ASSERT_TRUE(Click(question, IDYES));
  EXPECT_TRUE(LinesBecome({L"ISP Write File Prepare..."}));
}

TEST_F(CameraSession, VersionCheckListsTheSimulatedCamerasVersions) {
  folder.WriteText(L"CameraSim.ini",
                   "[Camera]\r\nApVersion=1,9,9,9,9,0,0,0\r\nApByte1=200\r\nApByte2=3\r\nApByte3=4\r\nApByte4=5\r\n"
                   "FactoryVersion=7,6,5,4,3,2,1,0\r\nCustomerVersion=0x10,0x20,0x30,255,0,0\r\n");
  Start("[DevNo]\r\nChipID=3\r\n", kSim);
  ASSERT_TRUE(Click(window, IDC_VERSION_CHECK));
  EXPECT_TRUE(LinesBecome({L"AP Version(1,200,3,4)", L"F/W Version(7,6,5,4) [Vantrel]",
                           L"F/W Version(16,32,48,255) [Customer]"}));
  EXPECT_EQ(Log().size(), 7u);  // five AP requests, factory, customer
}

TEST_F(CameraSession, CancelAndNoSendNothing) {
  folder.WriteBytes(L"cam.bin", Pattern(1000, 3));
  Start("[DevNo]\r\nChipID=3\r\n", kSim);
  PostClick(window, IDC_ISP);
  HWND chooser = app.WaitForOwnedDialog(window, L"Select BIN File");
  ASSERT_NE(chooser, nullptr);
  PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(chooser); }));

  HWND question = PressIspAndChoose(L"cam.bin");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(Click(question, IDNO));
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(question); }));
  EXPECT_TRUE(ListLines(window, IDC_MESSAGES).empty());
  EXPECT_TRUE(Log().empty());
}

TEST_F(CameraSession, ChipMode6NormalRomProgramsTheCamera) {
  const auto kernel = Pattern(3000, 4);
  const auto firmware = Pattern(70000, 5);
  folder.WriteBytes(L"ispnormal-rom.bin", kernel);
  MakeFolder(L"fw");
  folder.WriteBytes(L"fw\\cam.bin", firmware);
  Start("[DevNo]\r\nChipID=6\r\n[726]\r\nCoreAddress726_NR=0x9100\r\nDramAddress726_NR=0x200000\r\n"
        "DramAddress726_NN=0x300000\r\nNandReserveSize726=0x100000\r\n",
        kSim);
  ASSERT_TRUE(Click(window, IDC_NORMAL));
  ASSERT_TRUE(Click(window, IDC_ROM));
  HWND question = PressIspAndChoose(L"fw\\cam.bin");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(Click(question, IDYES));

  // During the 4000 ms wait the window still answers, so the system never marks it "Not Responding".
  ASSERT_TRUE(LinesBecome({L"Ready to download ispnormal-rom.bin ...", L"Begin to download ispnormal-rom.bin ...",
                           L"Download ispnormal-rom.bin OK!", L"ISP Write File Prepare..."}));
  DWORD_PTR result = 0;
  EXPECT_NE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result), 0);

  ASSERT_TRUE(LinesBecome({L"ISP Write File OK."}, kRunTimeoutMs));
  const std::uint32_t blocks = (70000 + 255) / 256;
  const std::vector<std::string> expectedLog = {
      "request code=0xFD index=0x04F3 value=0x0000 length=8 dir=out ioctl=0x0022000C" + kBlock + " ok data=" +
          Hex(Le32s({0x9100, 3000})),
      "write length=3000 ok",
      "request code=0x21 index=0x0000 value=0x0000 length=1 dir=in ioctl=0x0022000C" + kBlock + " ok",
      "request code=0xFD index=0x04F1 value=0x0000 length=16 dir=out ioctl=0x0022000C" + kBlock + " ok data=" +
          Hex(Le32s({0x200000, 0x100000, 0, blocks})),
      "write length=65536 ok",
      "write length=" + std::to_string(blocks * 256 - 65536) + " ok"};
  EXPECT_EQ(Log(), expectedLog);
  EXPECT_EQ(folder.ReadBytes(L"CameraSim-stream1.bin"), kernel);
  auto image = firmware;
  image.resize(blocks * 256, 0);
  EXPECT_EQ(folder.ReadBytes(L"CameraSim-stream2.bin"), image);
}

TEST_F(CameraSession, AFailedWriteEndsWithIspFail) {
  folder.WriteText(L"CameraSim.ini", "[Camera]\r\nFailWrite=1\r\n");
  folder.WriteBytes(L"cam.bin", Pattern(10000, 6));
  Start("[DevNo]\r\nChipID=3\r\n", kSim);
  HWND question = PressIspAndChoose(L"cam.bin");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(Click(question, IDYES));
  // 10000 bytes in 128-byte blocks; the reason quotes the system's text for the driver's error.
  EXPECT_TRUE(LinesBecome({L"ISP Write File Prepare...", L"ISP Write File....", L"ISP Fail!",
                           L"The camera refused block 1 of 79 (" + SystemText(31) + L")." + kAgain},
                          kRunTimeoutMs));
  const auto log = Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1], "request code=0x10 index=0x0000 value=0x004F length=0 dir=out ioctl=0x0022000C" + kBlock + " ok");
  EXPECT_EQ(log[2], "write length=4096 fail");
}

TEST_F(CameraSession, TheRehearsalSaysSoInItsCaptionAndFirstLine) {
  Start("[DevNo]\r\nChipID=6\r\n", kSim);
  EXPECT_EQ(Text(window), kRehearsalCaption);
  const auto lines = ListLines(window, IDC_MESSAGES);
  ASSERT_EQ(lines.size(), 20u);  // the notice and instructions B
  EXPECT_EQ(lines[0], L"Rehearsal: no camera is programmed.");
  EXPECT_EQ(lines[1], L"ISP Function Explain\uFF1A");
}

// Clicks sent by another program (an automation or accessibility tool) during the wait after
// the ISP start request and in the middle of the image, while the camera holds write 2.
class OnePressAtATime : public CameraSession {
 protected:
  static constexpr std::size_t kFirmwareSize = 1 << 20;
  static constexpr std::size_t kChunks = kFirmwareSize / 4096;

  void StartTransfer() {
    folder.WriteText(L"CameraSim.ini", "[Camera]\r\nHoldWrite=2\r\nApVersion=3,0,0,0,0,0,0,0\r\n");
    folder.WriteBytes(L"cam.bin", Pattern(kFirmwareSize, 11));
    Start("[DevNo]\r\nChipID=3\r\n", kSim);
    EXPECT_EQ(QueryEndSession(), TRUE) << "before the press";
    HWND question = PressIspAndChoose(L"cam.bin");
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(Click(question, IDYES));
  }

  bool Logged(const std::string& line) {
    return WaitFor([&] { return Contains(Log(), line); }, kDefaultTimeoutMs, [&] { return app.Running(); });
  }
  static bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // What the window answers when the system asks whether the session may end.
  LRESULT QueryEndSession() {
    DWORD_PTR result = 0xBAD;
    EXPECT_NE(SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &result), 0);
    return static_cast<LRESULT>(result);
  }

  void LetTheCameraGoOn() { folder.WriteText(L"CameraSim.go", ""); }

  // The one programming run: state, start request for 8192 blocks of 128 bytes, 256 chunks.
  void ExpectOneRunAlone(const std::vector<std::string>& log) {
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].rfind("request code=0x21 ", 0), 0u);
    EXPECT_EQ(log[1].rfind("request code=0x10 index=0x0000 value=0x2000 ", 0), 0u);
    const std::vector<std::string> rest(log.begin() + 2, log.end());
    std::vector<std::string> expected(kChunks + 1, "write length=4096 ok");
    expected[1] = "write 2 held";
    EXPECT_EQ(rest, expected);
  }
};

TEST_F(OnePressAtATime, SentClicksRunNothingAndTheSessionMayNotEndMidTransfer) {
  StartTransfer();
  // The ISP start request has gone out: the window is in the 4000 ms wait, or at the latest in
  // the pause after the first chunk, as the camera holds the second.
  ASSERT_TRUE(WaitFor([&] { return Log().size() >= 2; }));
  for (int id : {IDC_ISP, IDC_VERSION_CHECK, IDC_CHIP721, IDC_CHIP726, IDC_CHIP728, IDC_MASK, IDC_NORMAL, IDC_NAND,
                 IDC_ROM})
    EXPECT_FALSE(IsEnabled(window, id)) << "control " << id;
  EXPECT_TRUE(Click(window, IDC_VERSION_CHECK));
  EXPECT_TRUE(Click(window, IDC_ISP));
  EXPECT_EQ(QueryEndSession(), FALSE);

  ASSERT_TRUE(Logged("write 2 held"));
  EXPECT_TRUE(Click(window, IDC_VERSION_CHECK));
  EXPECT_TRUE(Click(window, IDC_ISP));
  EXPECT_EQ(QueryEndSession(), FALSE);
  LetTheCameraGoOn();

  ASSERT_TRUE(LinesBecome({L"ISP Write File OK."}, kRunTimeoutMs));
  ASSERT_TRUE(WaitFor([&] { return IsEnabled(window, IDC_ISP); }));
  EXPECT_EQ(QueryEndSession(), TRUE);
  ExpectOneRunAlone(Log());
  EXPECT_TRUE(OwnedDialogs(window).empty());
}

TEST_F(OnePressAtATime, ClicksPostedDuringThePressAreDropped) {
  StartTransfer();
  ASSERT_TRUE(Logged("write 2 held"));
  PostClick(window, IDC_ISP);
  PostClick(window, IDC_VERSION_CHECK);
  LetTheCameraGoOn();
  ASSERT_TRUE(LinesBecome({L"ISP Write File OK."}, kRunTimeoutMs));
  // Enabled again only after the queue was cleared; a click now is the first one to count.
  ASSERT_TRUE(WaitFor([&] { return IsEnabled(window, IDC_VERSION_CHECK); }));
  PostClick(window, IDC_VERSION_CHECK);
  ASSERT_TRUE(LinesBecome({L"AP Version(3,0,0,0)", L"F/W Version(0,0,0,0) [Vantrel]",
                           L"F/W Version(0,0,0,0) [Customer]"}));
  EXPECT_TRUE(OwnedDialogs(window).empty()) << "a second programming run started";
  // One run, then only the version check's requests.
  auto log = Log();
  const std::size_t run = 2 + kChunks + 1;
  ASSERT_GT(log.size(), run);
  for (std::size_t i = run; i < log.size(); ++i) EXPECT_EQ(log[i].rfind("request code=0x20 ", 0), 0u) << log[i];
  log.resize(run);
  ExpectOneRunAlone(log);
}

// A close sent by another program, and Escape pressed in the list, which waits in the queue.
enum class CloseBy { SentClose, EscapeKey };

class CloseDuringAPress : public OnePressAtATime, public ::testing::WithParamInterface<CloseBy> {};

TEST_P(CloseDuringAPress, TakesEffectAfterThePress) {
  StartTransfer();
  ASSERT_TRUE(Logged("write 2 held"));
  if (GetParam() == CloseBy::SentClose) {
    DWORD_PTR result = 0;
    EXPECT_NE(SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &result), 0);
  } else {
    PostMessageW(GetDlgItem(window, IDC_MESSAGES), WM_KEYDOWN, VK_ESCAPE, 0);
  }
  EXPECT_TRUE(app.Running());
  LetTheCameraGoOn();
  ASSERT_TRUE(app.WaitForExit(kRunTimeoutMs));
  ExpectOneRunAlone(Log());
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseDuringAPress, ::testing::Values(CloseBy::SentClose, CloseBy::EscapeKey),
                         [](const auto& info) { return info.param == CloseBy::SentClose ? "SentClose" : "EscapeKey"; });

// What the mid-press tests below send as another program would, and what they read back.
LRESULT SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& answered) {
  DWORD_PTR result = 0;
  answered = SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 3000, &result) != 0;
  return static_cast<LRESULT>(result);
}

TEST_F(OnePressAtATime, AChipRadioClickedMidPressLeavesTheChipModeAsItWas) {
  StartTransfer();
  ASSERT_TRUE(Logged("write 2 held"));
  // A click sent to the disabled radio still selects it; only the window's busy gate keeps its
  // handler, which would make this chip mode 8, from running.
  EXPECT_TRUE(Click(window, IDC_CHIP728));
  bool answered = false;
  SendWithin(window, WM_COMMAND, MAKEWPARAM(IDC_CHIP728, BN_CLICKED),
             reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_CHIP728)), answered);
  EXPECT_TRUE(answered);
  LetTheCameraGoOn();
  ASSERT_TRUE(LinesBecome({L"ISP Write File OK."}, kRunTimeoutMs));
  // The list shows the end of the transfer before the press has put its controls back; the radio
  // gets its selection back before it is enabled again.
  ASSERT_TRUE(WaitFor([&] { return IsEnabled(window, IDC_CHIP728) && IsEnabled(window, IDC_ISP); }));
  EXPECT_FALSE(IsChecked(window, IDC_CHIP728));
  // Still chip mode 3: the next press goes straight to the file chooser, with no kernel to load.
  PostClick(window, IDC_ISP);
  HWND chooser = app.WaitForOwnedDialog(window, L"Select BIN File");
  EXPECT_NE(chooser, nullptr) << "the press did not reach the chooser; lines: " << ListLines(window, IDC_MESSAGES).size();
  EXPECT_TRUE(ListLines(window, IDC_MESSAGES).empty());
  if (chooser) PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(OnePressAtATime, TheAboutBoxAskedForMidPressDoesNotOpen) {
  StartTransfer();
  ASSERT_TRUE(Logged("write 2 held"));
  bool answered = false;
  SendWithin(window, WM_SYSCOMMAND, IDM_ABOUTBOX, 0, answered);
  EXPECT_TRUE(answered) << "the About box's own loop ran inside the press";
  EXPECT_TRUE(OwnedDialogs(window).empty());
  LetTheCameraGoOn();
  ASSERT_TRUE(LinesBecome({L"ISP Write File OK."}, kRunTimeoutMs));
  EXPECT_TRUE(OwnedDialogs(window).empty());
  for (HWND box : OwnedDialogs(window)) PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// "123 write length=4096 ok" from the timed log: the milliseconds and the line.
std::vector<std::pair<long long, std::string>> TimedLines(const std::string& text) {
  std::vector<std::pair<long long, std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    lines.emplace_back(std::stoll(line.substr(0, space)), line.substr(space + 1));
  }
  return lines;
}

TEST_F(OnePressAtATime, MoveAndSizeAskedMidStreamNeverStallTheBlocks) {
  StartTransfer();
  ASSERT_TRUE(Logged("write 2 held"));
  RECT before = {};
  GetWindowRect(window, &before);
  // As the system menu's Move and Size, or another program, ask; a drag on the caption asks for
  // the move with HTCAPTION in the low bits.
  for (WPARAM command : {WPARAM{SC_MOVE}, WPARAM{SC_SIZE}, WPARAM{SC_MOVE | HTCAPTION}}) {
    bool answered = false;
    SendWithin(window, WM_SYSCOMMAND, command, 0, answered);
    EXPECT_TRUE(answered) << "the system's loop for " << command << " ran inside the stream";
  }
  LetTheCameraGoOn();
  ASSERT_TRUE(LinesBecome({L"ISP Write File OK."}, kRunTimeoutMs));
  ExpectOneRunAlone(Log());
  RECT after = {};
  GetWindowRect(window, &after);
  EXPECT_TRUE(EqualRect(&before, &after));

  // The blocks after the held one kept the stream's pace: no gap between them comes near the
  // pause the program itself makes after the first chunk.
  const auto timed = TimedLines(folder.ReadText(L"CameraSim-times.log"));
  auto held = std::find_if(timed.begin(), timed.end(), [](const auto& l) { return l.second == "write 2 held"; });
  ASSERT_NE(held, timed.end());
  ASSERT_GE(held - timed.begin(), 3);
  const long long firstPause = held->first - (held - 1)->first;
  EXPECT_GE(firstPause, 450);
  long long longestLater = 0;
  for (auto l = held + 2; l != timed.end(); ++l) longestLater = std::max(longestLater, l->first - (l - 1)->first);
  EXPECT_LT(longestLater, firstPause);
}

// Each cause of a failed press, as the simulated camera makes it, and the line that says so.
struct Cause {
  const char* name;
  const char* scenario;
  int button;
  std::size_t firmwareSize;
  std::vector<std::wstring> lines;
};

class FailureCauses : public CameraSession, public ::testing::WithParamInterface<Cause> {};

TEST_P(FailureCauses, AreNamedInTheLineAfterTheFailure) {
  const Cause& c = GetParam();
  folder.WriteText(L"CameraSim.ini", std::string("[Camera]\r\n") + c.scenario);
  folder.WriteBytes(L"cam.bin", Pattern(c.firmwareSize, 12));
  Start("[DevNo]\r\nChipID=3\r\n", kSim);
  if (c.button == IDC_VERSION_CHECK) {
    ASSERT_TRUE(Click(window, IDC_VERSION_CHECK));
  } else {
    HWND question = PressIspAndChoose(L"cam.bin");
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(Click(question, IDYES));
  }
  EXPECT_TRUE(LinesBecome(c.lines, kRunTimeoutMs));
}

const std::wstring kPrepare = L"ISP Write File Prepare...";
const std::wstring kWriting = L"ISP Write File....";

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureCauses,
    ::testing::Values(
        // 16384 bytes are 128 blocks of 128 bytes, 32 to a chunk: the second chunk starts at block 33.
        Cause{"UnpluggedMidStream", "DisconnectWrite=2\r\n", IDC_ISP, 16384,
              {kPrepare, kWriting, L"ISP Fail!", L"The camera was disconnected during block 33 of 128." + kAgain}},
        Cause{"StartRequestTimesOut", "FailRequest=2\r\nFailError=121\r\n", IDC_ISP, 16384,
              {kPrepare, L"ISP Fail!",
               L"The camera stopped answering the ISP start request (" + SystemText(121) + L")." + kAgain}},
        Cause{"VersionRequestRefused", "FailRequest=1\r\n", IDC_VERSION_CHECK, 0,
              {L"Get AP Version Failed!", L"The camera refused the AP version request (" + SystemText(31) +
                                              L"). Reconnect it in Setup mode and press Ver. Check again."}},
        Cause{"DriverHeldByAnotherProgram", "Openable=0\r\n", IDC_VERSION_CHECK, 0,
              {L"Get AP Version Failed!", L"The camera's driver could not be opened: another program is using the "
                                          L"camera (" + SystemText(32) + L"). Close that program and press Ver. Check again."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraSession, ARelativeBadPixelFileComesFromTheFirmwaresFolder) {
  const auto firmware = Pattern(5000, 7);
  const auto table = Pattern(256, 8);
  MakeFolder(L"fw");
  folder.WriteBytes(L"fw\\cam.bin", firmware);
  folder.WriteBytes(L"fw\\bad.bin", table);
  folder.WriteBytes(L"bad.bin", Pattern(300, 9));  // the start-up folder's is not the one
  Start("[DevNo]\r\nChipID=3\r\n[BadPixel]\r\nLinkFlag=1\r\nBadpixelFile=bad.bin\r\n", kSim);
  HWND question = PressIspAndChoose(L"fw\\cam.bin");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(Click(question, IDYES));
  ASSERT_TRUE(LinesBecome({L"ISP Write File OK."}, kRunTimeoutMs));
  std::vector<std::uint8_t> image(0x80000, 0xFF);
  std::copy(firmware.begin(), firmware.end(), image.begin());
  std::copy(table.begin(), table.end(), image.begin() + (0x7FFFF - 256));
  EXPECT_EQ(folder.ReadBytes(L"CameraSim-stream1.bin"), image);
  // The sim's log stays in the start-up folder although the current folder moved.
  EXPECT_FALSE(Log().empty());
}

}  // namespace
}  // namespace e2e
