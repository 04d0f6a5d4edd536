#include "tolvane/press/download_procedure.h"

#include <gtest/gtest.h>

#include "fake_clock.h"
#include "fake_download_ports.h"
#include "fake_error_text.h"
#include "fake_isp_view.h"
#include "sim_rig.h"
#include "tolvane/link/link_status.h"
#include "tolvane/link/little_endian.h"
#include "tolvane/rules/configuration.h"

namespace {

// Keeps every line ever added, across the list being emptied.
class HistoryView : public FakeIspView {
 public:
  // history and blockedAtLine grow together, so an index in one belongs to the same line in the
  // other.
  void AddLine(const std::wstring& text) override {
    FakeIspView::AddLine(text);
    history.push_back(text);
    blockedAtLine.push_back(shutdownBlocked);
  }
  std::vector<std::wstring> history;
  std::vector<bool> blockedAtLine;
};

// Notes at each wait whether the window was keeping the session from ending.
class WatchingClock : public FakeClock {
 public:
  explicit WatchingClock(const FakeIspView& view) : m_view(view) {}
  // The window's state is read at the moment of the wait, since by the end of a press the block
  // has been lifted again.
  void Sleep(std::uint32_t milliseconds) override {
    FakeClock::Sleep(milliseconds);
    blockedAtSleep.push_back(m_view.shutdownBlocked);
  }
  std::vector<bool> blockedAtSleep;

 private:
  const FakeIspView& m_view;
};

// The seed tells one file's bytes from another's, such as kernel and firmware. i * 13 repeats
// every 256 bytes, and i >> 9 adds a change every 512.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 13 + (i >> 9));
  return bytes;
}

// Builds the expected data of a request as consecutive little-endian 32-bit numbers: {0x2000, 300}
// gives 00 20 00 00 2C 01 00 00.
std::vector<std::uint8_t> Le32s(std::initializer_list<std::uint32_t> values) {
  std::vector<std::uint8_t> bytes(values.size() * 4);
  std::size_t at = 0;
  for (std::uint32_t v : values) PutLittleEndian32(bytes.data() + 4 * at++, v);
  return bytes;
}

const std::wstring kFirmware = L"D:\\fw\\cam.bin";

class Download : public ::testing::Test {
 protected:
  // The procedure takes its settings from globals, so each test starts from the same ones. Chip
  // mode 3 programs without a kernel, which lets tests call Write() with no further setup.
  void SetUp() override {
    g_config = IspConfiguration{};
    g_chipMode = 3;
    g_startDir = L"C:\\start";
    g_dramAddress = 0;
    chooser.answer = kFirmware;
  }
  // Open handles and files are checked after every test of this fixture, so the failure tests also
  // prove that their early exits release what they opened.
  void TearDown() override {
    if (rig) {
      EXPECT_EQ(rig->camera.OpenHandles(), 0u) << "a driver handle was left open";
    }
    EXPECT_EQ(*files.openFiles, 0) << "a file was left open";
  }

  // The camera is made from the scenario on the first call. A change to the scenario after that
  // has no effect, and calls to Requests() or Streams() also count as first use.
  SimRig& Camera() {
    if (!rig) rig = std::make_unique<SimRig>(scenario);
    return *rig;
  }
  DownloadProcedure Procedure() {
    // Inside the lambda this-> is needed, because the local name progress hides the member.
    auto progress = [this](std::uint32_t sent, std::uint32_t blocks) {
      this->progress.push_back(std::to_string(sent) + "/" + std::to_string(blocks));
    };
    return DownloadProcedure({view, Camera().camera, clock, chooser, prompt, files, errors, progress});
  }
  // A fresh procedure is built for each press, so what carries over between two presses lies in
  // the fakes and the globals.
  PressOutcome Press() { return Procedure().OnIsp(); }
  // Starts at the firmware file and so skips the kernel, the chooser and the question.
  int Write() { return Procedure().WriteFirmware(kFirmware); }
  // The log covers the whole life of the rig, so after two presses it holds the requests of both.
  const std::vector<SimRequest>& Requests() { return Camera().camera.Requests(); }
  const std::vector<std::vector<std::uint8_t>>& Streams() { return Camera().transcript.streams; }
  void Radios(std::initializer_list<int> ids) {
    for (int id : ids) view.Check(id, true);
  }

  CameraScenario scenario;
  std::unique_ptr<SimRig> rig;
  HistoryView view;
  // The clock keeps a reference to the view, so view has to be declared before it.
  WatchingClock clock{view};
  FakeFiles files;
  FakeChooser chooser{files};
  FakePrompt prompt;
  FakeErrorText errors;
  // The blocks sent after each write, as "sent/blocks".
  std::vector<std::string> progress;
};

const std::wstring kAgain = L" Reconnect it in Setup mode and press ISP again.";

TEST_F(Download, ChipMode6NormalRomLoadsTheKernelThenStreamsTheImage) {
  g_chipMode = 6;
  Radios({IDC_NORMAL, IDC_ROM});
  g_config.coreAddress726NR = 0x2000;
  g_config.dramAddress726NR = 0x40000;
  g_config.dramAddress726NN = 0x50000;
  g_config.nandReserveSize726 = 0x30;
  const auto kernel = Pattern(300, 1);
  const auto firmware = Pattern(70000, 2);
  files.files[L"C:\\start\\ispnormal-rom.bin"] = kernel;
  files.files[kFirmware] = firmware;
  // This line is gone from the final list, which shows that the press emptied it.
  view.lines = {L"instructions"};

  EXPECT_EQ(Press(), PressOutcome::Done);

  // The kernel's two 256-byte blocks, then the image's chunks of 256 blocks.
  EXPECT_EQ(progress, (std::vector<std::string>{"2/2", "256/274", "274/274"}));
  EXPECT_EQ(view.history, (std::vector<std::wstring>{L"Ready to download ispnormal-rom.bin ...",
                                                     L"Begin to download ispnormal-rom.bin ...",
                                                     L"Download ispnormal-rom.bin OK!", L"ISP Write File Prepare...",
                                                     L"ISP Write File....", L"ISP Write File OK."}));
  EXPECT_EQ(view.lines, std::vector<std::wstring>{L"ISP Write File OK."});
  // Only a lower limit is set, so extra repaints do no harm.
  EXPECT_GE(view.repaints, 7);
  // 1000 ms follow the kernel load, 4000 ms the ISP request, and 500 ms the image's first whole
  // chunk. The 300-byte kernel is shorter than a chunk and adds no pause.
  EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{1000, 4000, 500}));
  // The session may not end from the ISP request to the end of the image, and only then.
  EXPECT_EQ(clock.blockedAtSleep, (std::vector<bool>{false, true, true}));
  // The only line added while the session is held is "ISP Write File....". The prepare line comes
  // before the ISP request, and the OK line after the hold has ended.
  EXPECT_EQ(view.blockedAtLine, (std::vector<bool>{false, false, false, false, true, false}));
  EXPECT_FALSE(view.shutdownBlocked);
  EXPECT_EQ(prompt.asked.at(0).first, L"Are you sure to down the file to your camera?\nPath:" + kFirmware);
  EXPECT_EQ(prompt.asked.at(0).second, L"Question");
  EXPECT_EQ(chooser.requests.at(0).file, L"");

  // Rounds up to whole blocks: 70000 bytes fill 273 blocks of 256 and part of one more, so 274 are
  // sent.
  const std::uint32_t blocks = (70000 + 255) / 256;
  const auto& r = Requests();
  // The requests are the kernel's memory write, the state read and the ISP parameters, in that
  // order.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].data, Le32s({0x2000, 300}));
  EXPECT_TRUE(r[1].in);
  EXPECT_EQ(r[1].request, 0x21);
  EXPECT_EQ(r[2].request, 0xFD);
  EXPECT_EQ(r[2].index, 0x04F1);
  EXPECT_EQ(r[2].data, Le32s({0x40000, 0x30, 0, blocks}));
  ASSERT_EQ(Streams().size(), 2u);
  EXPECT_EQ(Streams()[0], kernel);
  auto image = firmware;
  image.resize(blocks * 256, 0x00);  // the last block is completed with zero bytes
  EXPECT_EQ(Streams()[1], image);
  EXPECT_EQ(g_dramAddress, 0x40000u);
  // Loading a kernel changes the block and chunk sizes in the global request table, and they stay
  // changed after the press.
  EXPECT_EQ(g_requestTable.blockSize, 256);
  EXPECT_EQ(g_requestTable.chunkSize, 0x10000u);
}

// loadAddress is where the kernel goes; dramAddress and reserve are the first two numbers of the
// ISP parameters.
struct KernelRow {
  const char* name;
  int chipMode;
  std::vector<int> radios;
  const wchar_t* file;
  std::uint32_t loadAddress;
  std::uint32_t dramAddress;
  std::uint32_t reserve;
};

class KernelTable : public Download, public ::testing::WithParamInterface<KernelRow> {};

TEST_P(KernelTable, PicksTheKernelAddressAndParameterBlock) {
  const KernelRow& row = GetParam();
  g_chipMode = row.chipMode;
  for (int id : row.radios) view.Check(id, true);
  // Each address is a different number, so taking it from the wrong field would show. The values
  // follow the declaration order of IspConfiguration and must be moved along with it.
  g_config = {0x11, 0x12, 0x13, 0x14, 0x21, 0x22, 0x23, 0x24, 0x726, 0x31, 0x32, 0x41, 0x42, 0x728, 0, L""};
  files.files[g_startDir + L"\\" + row.file] = Pattern(10, 3);
  // 512 bytes are two blocks of 256, which is the 2 at the end of the expected parameters.
  files.files[kFirmware] = Pattern(512, 4);

  Press();

  // This stops the test if the press failed, since the requests checked below might then be
  // missing.
  ASSERT_EQ(view.lines, std::vector<std::wstring>{L"ISP Write File OK."});
  EXPECT_EQ(Requests().at(0).data, Le32s({row.loadAddress, 10}));
  EXPECT_EQ(Requests().at(2).data, Le32s({row.dramAddress, row.reserve, 0, 2}));
}

// Chip mode 4 loads at the fixed address 0x9000 and sends zeros, whatever the settings hold. Chip
// mode 6 needs a choice from both pairs of options, and for chip mode 8 the ROM or NAND choice is
// enough.
INSTANTIATE_TEST_SUITE_P(
    Rows, KernelTable,
    ::testing::Values(KernelRow{"Chip4", 4, {IDC_MASK, IDC_NAND}, L"usbisp.bin", 0x9000, 0, 0},
                      KernelRow{"Chip6NormalRom", 6, {IDC_NORMAL, IDC_ROM}, L"ispnormal-rom.bin", 0x11, 0x21, 0x726},
                      KernelRow{"Chip6NormalNand", 6, {IDC_NORMAL, IDC_NAND}, L"ispnormal-nand.bin", 0x12, 0x22, 0x726},
                      KernelRow{"Chip6MaskRom", 6, {IDC_MASK, IDC_ROM}, L"ispmask-rom.bin", 0x13, 0x23, 0x726},
                      KernelRow{"Chip6MaskNand", 6, {IDC_MASK, IDC_NAND}, L"ispmask-nand.bin", 0x14, 0x24, 0x726},
                      KernelRow{"Chip8Rom", 8, {IDC_ROM}, L"isp_nor_728.bin", 0x31, 0x41, 0x728},
                      KernelRow{"Chip8Nand", 8, {IDC_NAND}, L"isp_nand_728.bin", 0x32, 0x42, 0x728}),
    [](const auto& info) { return std::string(info.param.name); });

// failRequest and shortWrite count from 1, with 0 for no fault. The first request is the
// announcement of the kernel's memory write, and the first write carries the kernel.
struct KernelFailure {
  const char* name;
  int present;
  int failRequest;
  int shortWrite;
  bool kernelThere;
  std::wstring startDir;
  std::vector<std::wstring> lines;
};

class KernelFailures : public Download, public ::testing::WithParamInterface<KernelFailure> {};

TEST_P(KernelFailures, EndThePressBeforeTheChooser) {
  const KernelFailure& c = GetParam();
  g_chipMode = 4;
  g_startDir = c.startDir;
  scenario.present = c.present;
  scenario.failRequest = c.failRequest;
  scenario.shortWrite = c.shortWrite;
  if (c.kernelThere) files.files[c.startDir + L"\\usbisp.bin"] = Pattern(100, 5);
  files.files[kFirmware] = Pattern(100, 6);

  EXPECT_EQ(Press(), PressOutcome::Failed);

  EXPECT_EQ(view.lines, c.lines);
  EXPECT_TRUE(chooser.requests.empty());
  // The 1000 ms wait belongs to a kernel that loaded, so a failed one ends the press without any
  // wait.
  EXPECT_TRUE(clock.sleeps.empty());
}

const std::wstring kLongStart = L"C:\\" + std::wstring(250, L'd');

// The first three rows fail before "Begin to download" is shown, so they add no advice on the
// camera. In ShortWrite the 100-byte kernel fits into one block, hence "block 1 of 1".
INSTANTIATE_TEST_SUITE_P(
    Cases, KernelFailures,
    ::testing::Values(
        KernelFailure{"KernelMissing", 1, 0, 0, false, L"C:\\start",
                      {L"Ready to download usbisp.bin ...", L"Open \"usbisp.bin\" error..."}},
        KernelFailure{"KernelPathTooLong", 1, 0, 0, true, kLongStart,
                      {L"Ready to download usbisp.bin ...", L"Open \"usbisp.bin\" error..."}},
        // No usable start folder: a kernel in the root of the current drive is not taken.
        KernelFailure{"NoStartFolder", 1, 0, 0, true, L"",
                      {L"Ready to download usbisp.bin ...", L"Open \"usbisp.bin\" error..."}},
        KernelFailure{"NoCamera", 0, 0, 0, true, L"C:\\start",
                      {L"Ready to download usbisp.bin ...", L"Begin to download usbisp.bin ...",
                       L"Download usbisp.bin Fail!",
                       L"No camera was found. Connect it in Setup mode, check that its driver is installed, and "
                       L"press ISP again."}},
        KernelFailure{"RequestFails", 1, 1, 0, true, L"C:\\start",
                      {L"Ready to download usbisp.bin ...", L"Begin to download usbisp.bin ...",
                       L"Download usbisp.bin Fail!",
                       L"The camera refused the memory write request (system text 31)." + kAgain}},
        KernelFailure{"ShortWrite", 1, 0, 1, true, L"C:\\start",
                      {L"Ready to download usbisp.bin ...", L"Begin to download usbisp.bin ...",
                       L"Download usbisp.bin Fail!", L"The camera took only part of block 1 of 1." + kAgain}}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither Normal nor Mask is checked, so no kernel can be chosen. The press then ends without even
// a line to the user.
TEST_F(Download, ChipMode6WithoutBothOptionsSendsNothing) {
  g_chipMode = 6;
  Radios({IDC_ROM});
  Press();
  EXPECT_TRUE(view.history.empty());
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(chooser.requests.empty());
}

TEST_F(Download, CancelOrNoEndsThePressWithTheKernelLinesShown) {
  g_chipMode = 4;
  files.files[L"C:\\start\\usbisp.bin"] = Pattern(100, 5);
  files.files[kFirmware] = Pattern(100, 6);
  const std::vector<std::wstring> kernelLines = {L"Ready to download usbisp.bin ...", L"Begin to download usbisp.bin ...",
                                                 L"Download usbisp.bin OK!"};
  // An empty answer stands for a cancelled dialog, so the question must not be asked.
  chooser.answer.reset();
  EXPECT_EQ(Press(), PressOutcome::Withdrawn);
  EXPECT_EQ(view.lines, kernelLines);
  EXPECT_TRUE(prompt.asked.empty());

  chooser.answer = kFirmware;
  prompt.yes = false;
  EXPECT_EQ(Press(), PressOutcome::Withdrawn);
  // The list equals one set of kernel lines after the second press too, so the lines of the first
  // press were cleared.
  EXPECT_EQ(view.lines, kernelLines);
  EXPECT_EQ(prompt.asked.size(), 1u);
  // Only the two kernel memory writes reached the camera.
  EXPECT_EQ(Requests().size(), 2u);
  // Each press waits after its kernel load, before the user's choice is known.
  EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{1000, 1000}));
}

class DirectChipModes : public Download, public ::testing::WithParamInterface<int> {};

// Every chip mode but 4, 6 and 8 programs directly, supported or not.
TEST_P(DirectChipModes, CompleteTheLastBlockWithZeros) {
  g_chipMode = GetParam();
  files.files[kFirmware] = Pattern(1000, 7);
  Press();
  ASSERT_EQ(view.lines, std::vector<std::wstring>{L"ISP Write File OK."});
  const auto& r = Requests();
  // The first request reads the camera's state and the second starts the ISP.
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].request, 0x10);
  // The start request carries the number of blocks in its value field: 1000 bytes need 8 blocks of
  // 128, and the image is filled up to 1024.
  EXPECT_EQ(r[1].value, 8);
  auto image = Pattern(1000, 7);
  image.resize(1024, 0);
  EXPECT_EQ(Streams().at(0), image);
  // The image is shorter than a chunk, so the wait after the start request is the only one.
  EXPECT_EQ(clock.sleeps, std::vector<std::uint32_t>{4000});
}

INSTANTIATE_TEST_SUITE_P(Modes, DirectChipModes, ::testing::Values(2, 3, 5, 7, 0, 1, 9, -1));

TEST_F(Download, DirectProgrammingAfterAKernelPressKeepsTheKernelSizes) {
  g_chipMode = 4;
  files.files[L"C:\\start\\usbisp.bin"] = Pattern(10, 5);
  files.files[kFirmware] = Pattern(1100, 8);
  // The first press is cancelled at the chooser, but its kernel has been loaded by then and has
  // set the block size to 256.
  chooser.answer.reset();
  Press();
  g_chipMode = 3;
  chooser.answer = kFirmware;
  Press();
  ASSERT_EQ(view.lines, std::vector<std::wstring>{L"ISP Write File OK."});
  EXPECT_EQ(Requests().back().value, 5);  // 256-byte blocks
  // 1100 bytes need 5 blocks of 256, or 1280 bytes. With blocks of 128 it would have been 9 blocks
  // and 1152 bytes.
  EXPECT_EQ(Streams().back().size(), 1280u);
}

TEST_F(Download, DirectProgrammingRefusesMoreBlocksThanTheStartRequestCarries) {
  // This is the largest image that can be sent directly: 65535 blocks of 128 bytes, with no part
  // block.
  files.files[kFirmware] = std::vector<std::uint8_t>(65535 * 128, 0x11);
  EXPECT_EQ(Write(), kFirmwareSent);
  EXPECT_EQ(Requests().back().value, 65535);

  // One more byte needs block 65536, a count that no longer fits into 16 bits.
  files.files[kFirmware].push_back(0x22);
  view.history.clear();
  // The first write left its own requests in the log, so the refusal is checked by comparing the
  // counts.
  const std::size_t before = Requests().size();
  EXPECT_EQ(Write(), kFirmwareRefused);
  EXPECT_EQ(view.history,
            std::vector<std::wstring>{L"The firmware file \"" + kFirmware +
                                      L"\" needs more than 65535 blocks; nothing was sent to the camera."});
  EXPECT_EQ(Requests().size(), before);
}

// A file that cannot be opened gives kFirmwareFileNotOpened without a line, while an image that is
// refused for its size also tells the user why.
struct ImageRefusal {
  const char* name;
  int linkFlag;
  std::size_t firmwareSize;
  bool firmwareThere;
  std::size_t tableSize;  // 0: no table file
  int status;
  std::wstring line;  // empty: none
};

class ImageRefusals : public Download, public ::testing::WithParamInterface<ImageRefusal> {};

TEST_P(ImageRefusals, EndTheWriteBeforeAnyRequestSayingWhy) {
  const ImageRefusal& c = GetParam();
  g_config.linkFlag = c.linkFlag;
  g_config.badpixelFile = L"bad.bin";
  if (c.firmwareThere) files.files[kFirmware] = Pattern(c.firmwareSize, 9);
  if (c.tableSize) files.files[L"D:\\fw\\bad.bin"] = Pattern(c.tableSize, 10);
  // Write() skips the chooser, which would have moved the current folder, so the test sets it for
  // the relative name "bad.bin".
  files.currentFolder = L"D:\\fw";
  EXPECT_EQ(Write(), c.status);
  EXPECT_EQ(view.history, c.line.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.line});
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(Streams().empty());
}

const std::wstring kFirmwareNamed = L"The firmware file \"" + kFirmware + L"\"";
const std::wstring kNothingSent = L"; nothing was sent to the camera.";
const std::wstring kTableWrong = L"The bad-pixel file \"bad.bin\" is not 256 to 1024 bytes long" + kNothingSent;

// The sizes lie just beyond the limits: 0x80001 is one byte more than 524,288, and tables of 255
// and 1025 bytes miss the range of 256 to 1024 by one. Firmware without any bytes is refused with
// the same line whether or not a table is to be linked.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageRefusals,
    ::testing::Values(
        ImageRefusal{"FirmwareMissing", 0, 0, false, 0, kFirmwareFileNotOpened, L""},
        ImageRefusal{"EmptyFirmware", 0, 0, true, 0, kFirmwareRefused, kFirmwareNamed + L" is empty" + kNothingSent},
        ImageRefusal{"EmptyFirmwareLinked", 1, 0, true, 256, kFirmwareRefused,
                     kFirmwareNamed + L" is empty" + kNothingSent},
        ImageRefusal{"TooLargeToLink", 1, 0x80001, true, 256, kFirmwareRefused,
                     kFirmwareNamed + L" is larger than the 524,288-byte image" + kNothingSent},
        ImageRefusal{"TableMissing", 1, 100, true, 0, kFirmwareFileNotOpened, L""},
        ImageRefusal{"Table255", 1, 100, true, 255, kFirmwareRefused, kTableWrong},
        ImageRefusal{"Table1025", 1, 100, true, 1025, kFirmwareRefused, kTableWrong}),
    [](const auto& info) { return std::string(info.param.name); });

// Both ends of the permitted table length appear here, as does firmware that fills the image to
// its last byte.
struct LinkedImage {
  const char* name;
  std::size_t firmwareSize;
  std::size_t tableSize;
};

class LinkedImages : public Download, public ::testing::WithParamInterface<LinkedImage> {};

TEST_P(LinkedImages, CarryTheTableEndingOneByteBeforeTheLast) {
  const LinkedImage& c = GetParam();
  g_config.linkFlag = 1;
  g_config.badpixelFile = L"D:\\fw\\bad.bin";
  const auto firmware = Pattern(c.firmwareSize, 11);
  const auto table = Pattern(c.tableSize, 12);
  files.files[kFirmware] = firmware;
  files.files[L"D:\\fw\\bad.bin"] = table;

  EXPECT_EQ(Write(), kFirmwareSent);

  // A linked image has a fixed size, and what neither file covers stays 0xFF instead of the zeros
  // used to complete a block.
  std::vector<std::uint8_t> image(0x80000, 0xFF);
  std::copy(firmware.begin(), firmware.end(), image.begin());
  // The table is copied after the firmware and replaces what lies there, which matters when the
  // firmware fills the image. A table of 256 bytes covers 0x7FEFF to 0x7FFFE, and the byte at
  // 0x7FFFF is left as it was.
  std::copy(table.begin(), table.end(), image.begin() + (0x7FFFF - c.tableSize));
  ASSERT_EQ(Streams().size(), 1u);
  EXPECT_EQ(Streams()[0], image);
  // 0x80000 bytes divided by 128 give 4096 blocks, however short the firmware file is.
  EXPECT_EQ(Requests().back().value, 4096);  // 128-byte blocks
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkedImages,
                         ::testing::Values(LinkedImage{"Table256", 1000, 256}, LinkedImage{"Table1024", 1000, 1024},
                                           LinkedImage{"FirmwareFillsTheImage", 0x80000, 256}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Download, ARelativeBadPixelFileIsFoundInTheFolderTheChooserMovedTo) {
  g_config.linkFlag = 1;
  g_config.badpixelFile = L"bad.bin";
  files.files[kFirmware] = Pattern(100, 13);
  files.files[L"C:\\start\\bad.bin"] = Pattern(256, 14);
  // The two tables differ in length and content, so the image shows which one was read. Choosing
  // the firmware made D:\fw the current folder, and the table there wins over the one in the start
  // folder.
  files.files[L"D:\\fw\\bad.bin"] = Pattern(300, 15);
  Press();
  ASSERT_EQ(view.lines, std::vector<std::wstring>{L"ISP Write File OK."});
  const auto& image = Streams().at(0);
  const auto table = Pattern(300, 15);
  EXPECT_TRUE(std::equal(table.begin(), table.end(), image.begin() + (0x7FFFF - 300)));
}

// disconnectWrite is the number of the write during which the camera is unplugged, with 0 for
// none. It and failError come last with defaults, so only the rows about timeouts and unplugging
// name them.
struct RunFault {
  const char* name;
  int present;
  int failRequest;
  int failWrite;
  int shortWrite;
  std::uint8_t state;
  int status;
  std::vector<std::wstring> lines;
  std::uint32_t failError = 31;
  int disconnectWrite = 0;
};

// A refused or timed-out write is reported by its chunk's first block: chunk 3 starts at 2 * 32 +
// 1 = 65. A short write is reported by the block it broke off in: chunk 2 lacks only its last
// byte, so blocks up to 63 are complete and block 64 is named.
class RunFaults : public Download, public ::testing::WithParamInterface<RunFault> {};

// Direct programming of 3 whole 4096-byte chunks and a rest: request 1 reads the state,
// request 2 starts the ISP, writes 1 to 4 carry the image.
TEST_P(RunFaults, ShowTheirLinesAndStatus) {
  const RunFault& c = GetParam();
  scenario.present = c.present;
  scenario.failRequest = c.failRequest;
  scenario.failWrite = c.failWrite;
  scenario.shortWrite = c.shortWrite;
  // Bit 0 of the state decides: 0x03 has it set and counts as busy, while 0xFE has it clear and
  // passes.
  scenario.state = c.state;
  scenario.failError = c.failError;
  scenario.disconnectWrite = c.disconnectWrite;
  files.files[kFirmware] = Pattern(3 * 4096 + 100, 16);
  EXPECT_EQ(Write(), c.status);
  EXPECT_EQ(view.lines, c.lines);
  // Each row checks that the session may end again, whether the write succeeded, failed midway or
  // stopped before the ISP request.
  EXPECT_FALSE(view.shutdownBlocked);
}

// Faults before the ISP start request leave just this line and give their own status. From that
// request on, a fault adds "ISP Fail!" with a reason and gives kFirmwareTransferFailed.
const std::wstring kPrepare = L"ISP Write File Prepare...";
const std::wstring kWriting = L"ISP Write File....";
const std::wstring kFail = L"ISP Fail!";

// The image is 97 blocks of 128 bytes: three chunks of 32 blocks and a last one of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunFaults,
    ::testing::Values(
        RunFault{"NoCamera", 0, 0, 0, 0, 0, kLinkNotOpened, {kPrepare}},
        RunFault{"StateReadFails", 1, 1, 0, 0, 0, kLinkRequestFailed, {kPrepare}},
        RunFault{"CameraBusy", 1, 0, 0, 0, 0x03, kFirmwareCameraBusy, {kPrepare}},
        RunFault{"OtherStateBitsPass", 1, 0, 0, 0, 0xFE, kFirmwareSent, {L"ISP Write File OK."}},
        RunFault{"IspStartRefused", 1, 2, 0, 0, 0, kFirmwareTransferFailed,
                 {kPrepare, kFail, L"The camera refused the ISP start request (system text 31)." + kAgain}},
        RunFault{"IspStartTimesOut", 1, 2, 0, 0, 0, kFirmwareTransferFailed,
                 {kPrepare, kFail, L"The camera stopped answering the ISP start request (system text 1460)." + kAgain},
                 1460},
        RunFault{"FirstChunkFails", 1, 0, 1, 0, 0, kFirmwareTransferFailed,
                 {kPrepare, kWriting, kFail, L"The camera refused block 1 of 97 (system text 31)." + kAgain}},
        RunFault{"ThirdChunkTimesOut", 1, 0, 3, 0, 0, kFirmwareTransferFailed,
                 {kPrepare, kWriting, kFail, L"The camera stopped answering during block 65 of 97 (system text 121)." +
                                                 kAgain},
                 121},
        RunFault{"UnpluggedDuringTheSecondChunk", 1, 0, 0, 0, 0, kFirmwareTransferFailed,
                 {kPrepare, kWriting, kFail, L"The camera was disconnected during block 33 of 97." + kAgain}, 31, 2},
        RunFault{"MiddleChunkShort", 1, 0, 0, 2, 0, kFirmwareTransferFailed,
                 {kPrepare, kWriting, kFail, L"The camera took only part of block 64 of 97." + kAgain}},
        RunFault{"LastChunkShort", 1, 0, 0, 4, 0, kFirmwareTransferFailed,
                 {kPrepare, kWriting, kFail, L"The camera took only part of block 97 of 97." + kAgain}},
        RunFault{"LastChunkFails", 1, 0, 4, 0, 0, kFirmwareTransferFailed,
                 {kPrepare, kWriting, kFail, L"The camera refused block 97 of 97 (system text 31)." + kAgain}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Download, KernelProgrammingFaultsAfterTheKernel) {
  g_chipMode = 4;
  files.files[L"C:\\start\\usbisp.bin"] = Pattern(10, 5);
  files.files[kFirmware] = Pattern(100, 6);
  // Request 1 announces the kernel and request 2 reads the state, so the third is the first one
  // that depends on the kernel route.
  scenario.failRequest = 3;  // the ISP parameters request
  EXPECT_EQ(Press(), PressOutcome::Failed);
  // The kernel's lines stay above the failure, so the user can see how far the press got.
  EXPECT_EQ(view.lines, (std::vector<std::wstring>{L"Ready to download usbisp.bin ...", L"Begin to download usbisp.bin ...",
                                                   L"Download usbisp.bin OK!", kPrepare, kFail,
                                                   L"The camera refused the ISP parameters request (system text 31)." +
                                                       kAgain}));
}

TEST_F(Download, AnAbsentStateEntryIsNotAsked) {
  Camera();  // makes the request table fresh, so the change below is the only one
  g_requestTable.cameraState = {kAbsentRequest, kAbsentIndex, 0, 1};
  files.files[kFirmware] = Pattern(100, 6);
  EXPECT_EQ(Write(), kFirmwareSent);
  // With the state read left out, the start request is the only one, and an absent entry counts as
  // a camera that is not busy.
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Requests()[0].request, 0x10);
}

}  // namespace
