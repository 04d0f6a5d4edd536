// "ISP": loads the ISP kernel in the kernel chip modes, then builds the chosen firmware image
// and streams it to the camera. Progress and failures are lines in the main window's list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "press_state.h"
#include "tolvane/link/camera_driver.h"
#include "tolvane/link/clock.h"
#include "tolvane/link/link_watch.h"
#include "tolvane/ports/error_text.h"
#include "tolvane/ports/file_chooser.h"
#include "tolvane/ports/file_reader.h"
#include "tolvane/ports/isp_view.h"
#include "tolvane/ports/prompt.h"

// Set by a kernel download in chip modes 6 and 8; goes into the ISP parameter block.
extern std::uint32_t g_dramAddress;

inline constexpr std::uint32_t kChipMode4KernelAddress = 0x9000;
inline constexpr std::uint32_t kLinkedImageSize = 0x80000;
inline constexpr std::uint32_t kImageSpare = 0x10000;
inline constexpr std::uint32_t kBadPixelTableMin = 256;
inline constexpr std::uint32_t kBadPixelTableMax = 1024;
inline constexpr std::uint32_t kKernelSpare = 1024;
inline constexpr std::uint32_t kKernelSettleMs = 1000;
inline constexpr std::uint32_t kIspSettleMs = 4000;
// The chosen firmware path holds at most capacity - 1 characters.
inline constexpr int kFirmwarePathCapacity = 260;

// Results of WriteFirmware besides the link status of a failed camera state read.
inline constexpr int kFirmwareSent = 0;
inline constexpr int kFirmwareFileNotOpened = 2;
inline constexpr int kFirmwareNoMemory = 8;
// A firmware file the image cannot carry faithfully (empty, too large for the 512 KiB image, too
// many blocks for the ISP start request's 16-bit value) or a bad-pixel table of the wrong size.
// One line says which file and why; nothing is sent.
inline constexpr int kFirmwareRefused = 13;
inline constexpr int kFirmwareCameraBusy = 26;
inline constexpr int kFirmwareTransferFailed = 104;

struct IspPorts {
  IspView& view;
  CameraDriver& camera;
  Clock& clock;
  FileChooser& chooser;
  Prompt& prompt;
  FileReader& files;
  ErrorText& errors;
  // After each write of a transfer: the blocks that reached the camera, of the transfer's blocks.
  std::function<void(std::uint32_t sent, std::uint32_t blocks)> progress = {};
};

class DownloadProcedure {
 public:
  explicit DownloadProcedure(const IspPorts& ports) : m(ports), m_link(ports.camera, ports.progress) {}

  // Withdrawn when the user chose no file or did not confirm.
  PressOutcome OnIsp();
  int WriteFirmware(const std::wstring& path);

 private:
  bool LoadKernel();
  void Show(const std::wstring& line);
  // A failure line, then the line that says why, from what the link saw.
  void ShowFailure(const std::wstring& line);
  int Refuse(const std::wstring& line);

  IspPorts m;
  LinkWatch m_link;
};
