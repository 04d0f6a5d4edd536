// Isp.ini through the platform's profile functions, which hand back any number and any text for
// any key: the chip mode, addresses and sizes are the values of their own keys (0 or empty when a
// key is missing), nothing is read when the file does not open, and the kernel download then
// writes the kernel and the ISP parameters at exactly the configured addresses.
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"
#include "tests/unit/tolvane/fake_clock.h"
#include "tests/unit/tolvane/fake_download_ports.h"
#include "tests/unit/tolvane/fake_error_text.h"
#include "tests/unit/tolvane/fake_isp_view.h"
#include "tests/unit/tolvane/sim_rig.h"
#include "tolvane/link/little_endian.h"
#include "tolvane/press/download_procedure.h"
#include "tolvane/rules/configuration.h"
#include "tolvane/window/isp_dialog_logic.h"
#include "tolvane/window/resource.h"

namespace {

using Key = std::pair<std::wstring, std::wstring>;

struct IntKey {
  const wchar_t* section;
  const wchar_t* key;
  std::int32_t* value;  // where the rules keep it
};

// The keys as the configuration's rules name them, in their order.
std::vector<IntKey> IntKeys() {
  IspConfiguration& c = g_config;
  return {{L"DevNo", L"ChipID", &g_chipMode},
          {L"726", L"CoreAddress726_NR", &c.coreAddress726NR},
          {L"726", L"CoreAddress726_NN", &c.coreAddress726NN},
          {L"726", L"CoreAddress726_MR", &c.coreAddress726MR},
          {L"726", L"CoreAddress726_MN", &c.coreAddress726MN},
          {L"726", L"DramAddress726_NR", &c.dramAddress726NR},
          {L"726", L"DramAddress726_NN", &c.dramAddress726NN},
          {L"726", L"DramAddress726_MR", &c.dramAddress726MR},
          {L"726", L"DramAddress726_MN", &c.dramAddress726MN},
          {L"726", L"NandReserveSize726", &c.nandReserveSize726},
          {L"728", L"CoreAddress728_MR", &c.coreAddress728MR},
          {L"728", L"CoreAddress728_MN", &c.coreAddress728MN},
          {L"728", L"DramAddress728_MR", &c.dramAddress728MR},
          {L"728", L"DramAddress728_MN", &c.dramAddress728MN},
          {L"728", L"NandReserveSize728", &c.nandReserveSize728},
          {L"BadPixel", L"LinkFlag", &c.linkFlag}};
}

// Answers only what the file holds under the exact section and key; notes every question.
class FileProfile : public Profile {
 public:
  bool Opens(const std::wstring& path) override {
    opened.push_back(path);
    return exists;
  }
  std::int32_t ReadInt(const std::wstring&, const wchar_t* section, const wchar_t* key, std::int32_t fallback) override {
    asked.emplace_back(section, key);
    const auto it = ints.find({section, key});
    return it == ints.end() ? fallback : it->second;
  }
  std::wstring ReadString(const std::wstring&, const wchar_t* section, const wchar_t* key, const wchar_t* fallback,
                          std::size_t capacity) override {
    asked.emplace_back(section, key);
    const auto it = strings.find({section, key});
    return (it == strings.end() ? std::wstring(fallback) : it->second).substr(0, capacity - 1);
  }

  bool exists = true;
  std::map<Key, std::int32_t> ints;
  std::map<Key, std::wstring> strings;
  std::vector<std::wstring> opened;
  std::vector<Key> asked;
};

void Reset() {
  g_chipMode = 0;
  g_config = IspConfiguration{};
  g_startDir.clear();
  g_dramAddress = 0;
}

std::vector<std::uint8_t> Le32s(std::initializer_list<std::uint32_t> values) {
  std::vector<std::uint8_t> bytes(values.size() * 4);
  std::size_t at = 0;
  for (const std::uint32_t v : values) PutLittleEndian32(bytes.data() + 4 * at++, v);
  return bytes;
}

const SimRequest* Sent(const SimRig& rig, std::uint8_t request, std::uint16_t index) {
  for (const SimRequest& r : rig.camera.Requests())
    if (r.request == request && r.index == index && !r.in) return &r;
  return nullptr;
}

struct Kernel {
  const wchar_t* file;
  std::uint32_t core;
  std::uint32_t dram;
};

// The kernel the rules choose for the chip mode and the option radios.
std::optional<Kernel> ChosenKernel(const FakeIspView& view) {
  const IspConfiguration& c = g_config;
  const auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
  const bool normal = view.IsChecked(IDC_NORMAL), mask = view.IsChecked(IDC_MASK);
  const bool rom = view.IsChecked(IDC_ROM), nand = view.IsChecked(IDC_NAND);
  if (g_chipMode == 4) return Kernel{L"usbisp.bin", 0x9000, 0};
  if (g_chipMode == 6 && normal && rom) return Kernel{L"ispnormal-rom.bin", u(c.coreAddress726NR), u(c.dramAddress726NR)};
  if (g_chipMode == 6 && normal && nand) return Kernel{L"ispnormal-nand.bin", u(c.coreAddress726NN), u(c.dramAddress726NN)};
  if (g_chipMode == 6 && mask && rom) return Kernel{L"ispmask-rom.bin", u(c.coreAddress726MR), u(c.dramAddress726MR)};
  if (g_chipMode == 6 && mask && nand) return Kernel{L"ispmask-nand.bin", u(c.coreAddress726MN), u(c.dramAddress726MN)};
  if (g_chipMode == 8 && rom) return Kernel{L"isp_nor_728.bin", u(c.coreAddress728MR), u(c.dramAddress728MR)};
  if (g_chipMode == 8 && nand) return Kernel{L"isp_nand_728.bin", u(c.coreAddress728MN), u(c.dramAddress728MN)};
  return std::nullopt;
}

// "ISP" after start-up with the radios the input picks: the kernel goes to its configured address
// and the parameter block carries the configured DRAM address and reserve size.
void Download(FuzzInput& in, FakeIspView& view) {
  for (const int radio : {IDC_NORMAL, IDC_MASK, IDC_ROM, IDC_NAND})
    if (in.Bool()) view.ClickRadio(radio);
  FakeFiles files;
  const std::uint32_t kernelSize = in.In(0, 3000), firmwareSize = in.In(1, 3000);
  for (const wchar_t* name : {L"usbisp.bin", L"ispnormal-rom.bin", L"ispnormal-nand.bin", L"ispmask-rom.bin",
                              L"ispmask-nand.bin", L"isp_nor_728.bin", L"isp_nand_728.bin"})
    files.files[g_startDir + L"\\" + name] = std::vector<std::uint8_t>(kernelSize, 0x4B);
  files.files[L"D:\\fw\\cam.bin"] = std::vector<std::uint8_t>(firmwareSize, 0x46);
  FakeChooser chooser(files);
  chooser.answer = L"D:\\fw\\cam.bin";
  FakePrompt prompt;
  FakeClock clock;
  FakeErrorText errors;
  SimRig rig;
  const std::optional<Kernel> kernel = ChosenKernel(view);
  DownloadProcedure(IspPorts{view, rig.camera, clock, chooser, prompt, files, errors}).OnIsp();

  const SimRequest* memoryWrite = Sent(rig, 0xFD, 0x04F3);
  // A kernel path too long for a path buffer is refused like a missing file.
  if (!kernel || g_startDir.size() + 1 + std::wcslen(kernel->file) > kMaxPathLength) {
    Check(rig.camera.Requests().empty(), "without a kernel that can be read nothing is sent");
    return;
  }
  Check(memoryWrite && memoryWrite->data == Le32s({kernel->core, kernelSize}), "the kernel goes to its configured address");
  if (g_config.linkFlag == 1) return;
  const std::uint32_t reserve = static_cast<std::uint32_t>(
      g_chipMode == 6 ? g_config.nandReserveSize726 : g_chipMode == 8 ? g_config.nandReserveSize728 : 0);
  const SimRequest* parameters = Sent(rig, 0xFD, 0x04F1);
  Check(parameters && parameters->data == Le32s({kernel->dram, reserve, 0, (firmwareSize + 255) / 256}),
        "the ISP parameters carry the configured DRAM address and reserve size");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  Reset();
  FileProfile profile;
  profile.exists = in.Byte() % 8 != 0;
  // The start-up folder: usually a plain one, sometimes too long for its buffer or unreadable.
  std::optional<std::wstring> folder = L"C:\\cam";
  switch (in.Byte() % 8) {
    case 0:
      folder = std::nullopt;
      break;
    case 1:
      folder = L"C:\\" + std::wstring(in.In(240, 300), L'd');
      break;
  }
  // Each key present or not with any value; values also under the other chip's section, which
  // must stay unread.
  std::map<Key, std::int32_t> values;
  for (const IntKey& k : IntKeys()) {
    const std::uint8_t how = in.Byte();
    if (how % 3 == 0) continue;
    const auto value = static_cast<std::int32_t>(how % 3 == 1 ? in.In(0, 9) : in.U32());
    profile.ints[{k.section, k.key}] = values[{k.section, k.key}] = value;
    if (in.Byte() % 4 == 0) profile.ints[{std::wstring(k.section) == L"726" ? L"728" : L"726", k.key}] = ~value;
  }
  std::optional<std::wstring> badPixelFile;
  if (in.Bool()) profile.strings[{L"BadPixel", L"BadpixelFile"}] = *(badPixelFile = in.Text());

  FakeIspView view;
  int images = 0;
  const bool started = IspDialogLogic(view).StartUp(folder, profile, [&] { ++images; });

  // A folder too long for its buffer, or one that leaves the file's path too long for a path
  // buffer, counts as one without the file.
  const bool looked = folder && folder->size() <= kStartDirMaxLength && folder->size() + 8 <= kMaxPathLength;
  const bool read = looked && profile.exists;
  Check(profile.opened == (looked ? std::vector<std::wstring>{*folder + L"\\Isp.ini"} : std::vector<std::wstring>{}),
        "the configuration is looked for once, as Isp.ini in the start-up folder");
  std::vector<Key> keys;
  for (const IntKey& k : IntKeys()) {
    keys.emplace_back(k.section, k.key);
    const auto it = values.find({k.section, k.key});
    Check(*k.value == (read && it != values.end() ? it->second : 0), "each value is its own key's, or 0 when missing");
  }
  keys.emplace_back(L"BadPixel", L"BadpixelFile");
  Check(profile.asked == (read ? keys : std::vector<Key>{}), "the keys are read in their order, each once");
  Check(g_config.badpixelFile == (read && badPixelFile ? badPixelFile->substr(0, kBadpixelFileCapacity - 1) : L""),
        "the bad-pixel file is the key's text, cut to its buffer");
  Check(started == (g_chipMode >= 2 && g_chipMode <= 8), "the chip modes 2 to 8 are supported");
  Check(images == (g_chipMode == 2 ? 1 : 0), "the converted image is built in chip mode 2 only");
  Check(started || view.lines == std::vector<std::wstring>{kUnsupportedChipLine}, "an unsupported chip says so");
  if (started && (g_chipMode == 4 || g_chipMode == 6 || g_chipMode == 8)) Download(in, view);
  Reset();
  return 0;
}
