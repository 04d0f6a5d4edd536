// The firmware image "ISP" builds from a file of any length and bytes, with or without the
// bad-pixel table: refused before anything is sent where the image cannot carry the file, and
// otherwise exactly the length the rules give, filled as they say, without a read past either file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"
#include "tests/unit/tolvane/fake_clock.h"
#include "tests/unit/tolvane/fake_download_ports.h"
#include "tests/unit/tolvane/fake_error_text.h"
#include "tests/unit/tolvane/fake_isp_view.h"
#include "tests/unit/tolvane/sim_rig.h"
#include "tolvane/press/download_procedure.h"
#include "tolvane/rules/configuration.h"

namespace {

const std::wstring kFirmware = L"D:\\fw\\cam.bin", kTable = L"D:\\fw\\badpixel.bin";

std::uint8_t ByteOf(std::uint8_t seed, std::uint64_t at) { return static_cast<std::uint8_t>(seed + at * 7 + (at >> 11)); }

// A file of any length whose bytes are made as they are read; a read past its end is a fault.
class MadeFile : public OpenedFile {
 public:
  MadeFile(std::uint64_t size, std::uint8_t seed) : m_size(size), m_seed(seed) {}
  std::uint64_t Size() const override { return m_size; }
  bool ReadAll(std::uint8_t* into, std::uint64_t size) override {
    Check(size <= m_size, "no read goes past the end of a file");
    for (std::uint64_t i = 0; i < size; ++i) into[i] = ByteOf(m_seed, i);
    return true;
  }

 private:
  std::uint64_t m_size;
  std::uint8_t m_seed;
};

class MadeFiles : public FileReader {
 public:
  std::unique_ptr<OpenedFile> Open(const std::wstring& path) override {
    if (path == kFirmware) return std::make_unique<MadeFile>(firmwareSize, 1);
    if (path == kTable && table) return std::make_unique<MadeFile>(tableSize, 2);
    return nullptr;
  }
  std::uint64_t firmwareSize = 0, tableSize = 0;
  bool table = true;
};

// Mostly small files, and at times one at a boundary of the rules: the linked image's length, the
// largest block count a direct start request holds, and lengths beyond the largest image (just
// below that one the image would take 4 GiB, which the fuzzer does not give).
std::uint64_t FirmwareSize(FuzzInput& in, std::uint32_t blockSize) {
  const std::uint64_t near = in.In(0, 600);
  switch (in.Byte() % 8) {
    case 0:
      return 0x80000 + near - 300;
    case 1:
      return std::uint64_t{65535} * blockSize + near - 300;
    case 2:
      return std::uint64_t{UINT32_MAX} - 0x10000 + 1 + near;
    default:
      return in.In(0, 3000);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  SimRig rig;
  static const int kChipModes[] = {2, 3, 5, 7, 4, 6, 8};
  g_chipMode = kChipModes[in.Byte() % 7];
  const bool kernelMode = g_chipMode == 4 || g_chipMode == 6 || g_chipMode == 8;
  // A kernel-mode press sets the larger blocks, and a direct one after it keeps them.
  if (kernelMode || in.Bool()) {
    g_requestTable.blockSize = 256;
    g_requestTable.chunkSize = 0x10000;
  }
  const std::uint32_t blockSize = g_requestTable.blockSize;
  g_config = IspConfiguration{};
  g_config.linkFlag = static_cast<std::int32_t>(in.In(0, 2));
  g_config.badpixelFile = kTable;
  MadeFiles files;
  files.table = in.Byte() % 8 != 0;
  files.tableSize = in.In(0, 1100);
  const std::uint64_t n = files.firmwareSize = FirmwareSize(in, blockSize);

  FakeIspView view;
  FakeClock clock;
  FakeFiles noFiles;
  FakeChooser chooser(noFiles);
  FakePrompt prompt;
  FakeErrorText errors;
  const int status =
      DownloadProcedure(IspPorts{view, rig.camera, clock, chooser, prompt, files, errors}).WriteFirmware(kFirmware);

  const bool linked = g_config.linkFlag == 1;
  const std::uint64_t length = linked ? 0x80000 : n;
  const std::uint64_t blocks = (length + blockSize - 1) / blockSize;
  const bool refused = n == 0 || (linked && n > 0x80000) || n > UINT32_MAX - 0x10000 || (!kernelMode && blocks > 65535) ||
                       (linked && files.table && (files.tableSize < 256 || files.tableSize > 1024));
  if (refused) {
    Check(status == kFirmwareRefused && rig.camera.Requests().empty(), "a file the image cannot carry is refused, nothing sent");
    return 0;
  }
  if (linked && !files.table) {
    Check(status == kFirmwareFileNotOpened && rig.camera.Requests().empty(), "without its bad-pixel file nothing is sent");
    return 0;
  }
  Check(status == kFirmwareSent, "an image the rules allow is sent");
  Check(rig.transcript.streams.size() == 1, "the image goes in one transfer");
  const std::vector<std::uint8_t>& sent = rig.transcript.streams.back();
  Check(sent.size() == blocks * blockSize, "the image sent is the block count times the block size");
  const std::uint64_t tableAt = 0x7FFFF - files.tableSize;
  std::uint64_t i = 0;
  for (; i < sent.size(); ++i) {
    std::uint8_t expected = i < n ? ByteOf(1, i) : i < length ? 0xFF : 0x00;
    if (linked && i >= tableAt && i < 0x7FFFF) expected = ByteOf(2, i - tableAt);
    if (sent[i] != expected) break;
  }
  Check(i == sent.size(), "the image holds the file, the fill, the table and zeros where the rules put them");
  return 0;
}
