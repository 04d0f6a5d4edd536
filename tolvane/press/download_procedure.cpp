#include "download_procedure.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "tolvane/link/bulk_write.h"
#include "tolvane/link/camera_commands.h"
#include "tolvane/link/camera_link.h"
#include "tolvane/link/link_status.h"
#include "tolvane/link/little_endian.h"
#include "tolvane/link/request_table.h"
#include "tolvane/rules/configuration.h"
#include "tolvane/rules/failure_reason.h"
#include "tolvane/window/choose_bin_file.h"
#include "tolvane/window/isp_dialog_logic.h"
#include "tolvane/window/resource.h"

std::uint32_t g_dramAddress = 0;

namespace {

struct Kernel {
  const wchar_t* file;
  std::uint32_t loadAddress;
  std::uint32_t dramAddress;
};

std::uint32_t U32(std::int32_t value) { return static_cast<std::uint32_t>(value); }

bool IsKernelChipMode(int chipMode) { return chipMode == 4 || chipMode == 6 || chipMode == 8; }

// The first row that matches the chip mode and option radios; nothing when none does.
std::optional<Kernel> SelectKernel(const IspView& view) {
  const IspConfiguration& c = g_config;
  const bool normal = view.IsChecked(IDC_NORMAL), mask = view.IsChecked(IDC_MASK);
  const bool rom = view.IsChecked(IDC_ROM), nand = view.IsChecked(IDC_NAND);
  switch (g_chipMode) {
    case 4:
      return Kernel{L"usbisp.bin", kChipMode4KernelAddress, g_dramAddress};
    case 6:
      if (normal && rom) return Kernel{L"ispnormal-rom.bin", U32(c.coreAddress726NR), U32(c.dramAddress726NR)};
      if (normal && nand) return Kernel{L"ispnormal-nand.bin", U32(c.coreAddress726NN), U32(c.dramAddress726NN)};
      if (mask && rom) return Kernel{L"ispmask-rom.bin", U32(c.coreAddress726MR), U32(c.dramAddress726MR)};
      if (mask && nand) return Kernel{L"ispmask-nand.bin", U32(c.coreAddress726MN), U32(c.dramAddress726MN)};
      return std::nullopt;
    case 8:
      if (rom) return Kernel{L"isp_nor_728.bin", U32(c.coreAddress728MR), U32(c.dramAddress728MR)};
      if (nand) return Kernel{L"isp_nand_728.bin", U32(c.coreAddress728MN), U32(c.dramAddress728MN)};
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::uint32_t ReserveSize() {
  if (g_chipMode == 6) return U32(g_config.nandReserveSize726);
  if (g_chipMode == 8) return U32(g_config.nandReserveSize728);
  return 0;
}

// The span in which the camera takes its new firmware: the session must not end inside it.
class TransferSpan {
 public:
  explicit TransferSpan(IspView& view) : m_view(view) {}
  ~TransferSpan() { End(); }
  TransferSpan(const TransferSpan&) = delete;
  TransferSpan& operator=(const TransferSpan&) = delete;
  void Begin() {
    m_view.BlockShutdown(true);
    m_open = true;
  }
  void End() {
    if (m_open) m_view.BlockShutdown(false);
    m_open = false;
  }

 private:
  IspView& m_view;
  bool m_open = false;
};

std::unique_ptr<std::uint8_t[]> ZeroFilled(std::uint64_t size) {
  if (size > SIZE_MAX) return nullptr;
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]());
}

}  // namespace

void DownloadProcedure::Show(const std::wstring& line) {
  m.view.AddLine(line);
  m.view.Repaint();
}

void DownloadProcedure::ShowFailure(const std::wstring& line) {
  Show(line);
  Show(FailureReason(m_link.Failure(), m.errors, L"ISP"));
}

int DownloadProcedure::Refuse(const std::wstring& line) {
  Show(line);
  return kFirmwareRefused;
}

PressOutcome DownloadProcedure::OnIsp() {
  m.view.ResetList();
  if (IsKernelChipMode(g_chipMode) && !LoadKernel()) return PressOutcome::Failed;

  wchar_t chosen[kFirmwarePathCapacity] = {};
  if (!ChooseBinFile(m.chooser, chosen, kFirmwarePathCapacity)) return PressOutcome::Withdrawn;
  const std::wstring question = std::wstring(L"Are you sure to down the file to your camera?\nPath:") + chosen;
  if (!m.prompt.AskYesNo(question, L"Question")) return PressOutcome::Withdrawn;
  m.view.Repaint();
  return WriteFirmware(chosen) == kFirmwareSent ? PressOutcome::Done : PressOutcome::Failed;
}

bool DownloadProcedure::LoadKernel() {
  g_requestTable.blockSize = 256;
  g_requestTable.chunkSize = 0x10000;
  const std::optional<Kernel> kernel = SelectKernel(m.view);
  if (!kernel) return false;
  if (g_chipMode != 4) g_dramAddress = kernel->dramAddress;
  const std::wstring name = kernel->file;

  Show(L"Ready to download " + name + L" ...");
  const std::wstring path = g_startDir + L"\\" + name;
  // Without a start folder the path would name the root of the current drive. Such a path, or one
  // too long for a path buffer, is refused like a missing file; so is a file that reads short.
  const bool usable = !g_startDir.empty() && path.size() <= kMaxPathLength;
  std::unique_ptr<OpenedFile> file = usable ? m.files.Open(path) : nullptr;
  if (!file) {
    Show(L"Open \"" + name + L"\" error...");
    return false;
  }
  const std::uint64_t size = file->Size();
  std::unique_ptr<std::uint8_t[]> block =
      size <= UINT32_MAX - kKernelSpare ? ZeroFilled(size + kKernelSpare) : nullptr;
  if (!block) {
    Show(L"Alloc Size error...");
    return false;
  }
  if (!file->ReadAll(block.get(), size)) {
    Show(L"Open \"" + name + L"\" error...");
    return false;
  }
  file.reset();

  Show(L"Begin to download " + name + L" ...");
  const std::uint32_t blockSize = g_requestTable.blockSize;
  m_link.BeginStream(blockSize, static_cast<std::uint32_t>((size + blockSize - 1) / blockSize));
  const int status = WriteMemory(m_link, m.clock, block.get(), kernel->loadAddress, static_cast<std::uint32_t>(size));
  block.reset();
  if (status != kLinkOk) {
    ShowFailure(L"Download " + name + L" Fail!");
    return false;
  }
  Show(L"Download " + name + L" OK!");
  m.clock.Sleep(kKernelSettleMs);
  return true;
}

int DownloadProcedure::WriteFirmware(const std::wstring& path) {
  std::unique_ptr<OpenedFile> file = m.files.Open(path);
  if (!file) return kFirmwareFileNotOpened;
  const std::uint64_t n = file->Size();
  const bool linked = g_config.linkFlag == 1;
  const std::uint32_t blockSize = g_requestTable.blockSize;
  const bool kernelMode = IsKernelChipMode(g_chipMode);

  // Refused before anything is sent: an empty file would be announced as an empty or blank
  // image, a longer one cannot fit the linked image, and the start request's value is 16-bit.
  const std::wstring firmware = L"The firmware file \"" + path + L"\"";
  if (n == 0) return Refuse(firmware + L" is empty; nothing was sent to the camera.");
  if (linked && n > kLinkedImageSize)
    return Refuse(firmware + L" is larger than the 524,288-byte image; nothing was sent to the camera.");
  if (n > UINT32_MAX - kImageSpare) return Refuse(firmware + L" is too large; nothing was sent to the camera.");
  const std::uint32_t imageLength = linked ? kLinkedImageSize : static_cast<std::uint32_t>(n);
  const std::uint32_t blockCount = imageLength / blockSize + (imageLength % blockSize != 0 ? 1 : 0);
  if (!kernelMode && blockCount > UINT16_MAX)
    return Refuse(firmware + L" needs more than 65535 blocks; nothing was sent to the camera.");

  std::unique_ptr<std::uint8_t[]> image = ZeroFilled(linked ? kLinkedImageSize : n + kImageSpare);
  if (!image) return kFirmwareNoMemory;
  std::memset(image.get(), 0xFF, imageLength);
  if (!file->ReadAll(image.get(), n)) return kFirmwareFileNotOpened;
  file.reset();

  if (linked) {
    std::unique_ptr<OpenedFile> tableFile = m.files.Open(g_config.badpixelFile);
    if (!tableFile) return kFirmwareFileNotOpened;
    const std::uint64_t s = tableFile->Size();
    if (s < kBadPixelTableMin || s > kBadPixelTableMax)
      return Refuse(L"The bad-pixel file \"" + g_config.badpixelFile +
                    L"\" is not 256 to 1024 bytes long; nothing was sent to the camera.");
    std::unique_ptr<std::uint8_t[]> table = ZeroFilled(s);
    if (!table) return kFirmwareNoMemory;
    if (!tableFile->ReadAll(table.get(), s)) return kFirmwareFileNotOpened;
    tableFile.reset();
    // The table ends one byte before the image's last byte.
    std::memcpy(image.get() + (kLinkedImageSize - 1 - s), table.get(), static_cast<std::size_t>(s));
  }

  Show(L"ISP Write File Prepare...");
  TransferSpan transfer(m.view);
  {
    CCameraLink link(m_link);
    const VendorRequest& stateEntry = g_requestTable.cameraState;
    if (!IsAbsent(stateEntry)) {
      std::uint8_t state = 0;
      const int status = link.VendorIn(stateEntry.request, stateEntry.index, stateEntry.value, stateEntry.length, &state);
      if (status != kLinkOk) return status;
      if (state & 1) return kFirmwareCameraBusy;
    }
    transfer.Begin();
    int status;
    if (kernelMode) {
      std::uint8_t parameters[16];
      PutLittleEndian32(parameters, g_dramAddress);
      PutLittleEndian32(parameters + 4, ReserveSize());
      PutLittleEndian32(parameters + 8, 0);
      PutLittleEndian32(parameters + 12, blockCount);
      const VendorRequest& entry = g_requestTable.ispParameters;
      status = link.VendorOut(entry.request, entry.index, entry.value, entry.length, parameters);
    } else {
      const VendorRequest& entry = g_requestTable.ispStart;
      status = link.SendCommand(entry.request, entry.index, static_cast<std::uint16_t>(blockCount));
    }
    if (status != kLinkOk) {
      image.reset();
      ShowFailure(L"ISP Fail!");
      return kFirmwareTransferFailed;
    }
  }
  m.clock.Sleep(kIspSettleMs);
  Show(L"ISP Write File....");
  m_link.BeginStream(blockSize, blockCount);
  if (BulkWrite(m_link, m.clock, blockCount * blockSize, g_requestTable.chunkSize, image.get()) != kLinkOk) {
    image.reset();
    ShowFailure(L"ISP Fail!");
    return kFirmwareTransferFailed;
  }
  transfer.End();
  image.reset();
  m.view.ResetList();
  Show(L"ISP Write File OK.");
  return kFirmwareSent;
}
