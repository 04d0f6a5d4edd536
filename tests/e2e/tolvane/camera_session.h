// A Tolvane session with a camera: the transcript its camera wrote, the lines the window shows,
// a press of ISP with its file chosen, and the files and texts the camera's cases compare.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window.h"
#include "tolvane/link/request_block.h"
#include "tolvane_session.h"

namespace e2e {

// Full runs wait 1000 ms after the kernel, 4000 ms after the ISP request and 500 ms after a chunk.
inline constexpr DWORD kRunTimeoutMs = 30000;
inline constexpr wchar_t kSim[] = L"TolvaneSim.exe";
// The simulated camera logs the size of each request block; the driver's layout for this build.
inline const std::string kBlock = " block=" + std::to_string(kRequestBlockSize);

inline const std::wstring kAgain = L" Reconnect it in Setup mode and press ISP again.";

// The system's own words for an error code, as the program quotes them: no full stop, no line break.
inline std::wstring SystemText(DWORD code) {
  wchar_t* buffer = nullptr;
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
                 code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = buffer ? buffer : L"";
  LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
    text.pop_back();
  return text;
}

inline std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 31 + (i >> 10));
  return bytes;
}

inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t b : bytes) (text += digits[b >> 4]) += digits[b & 15];
  return text;
}

inline std::vector<std::uint8_t> Le32s(std::initializer_list<std::uint32_t> values) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t v : values)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  return bytes;
}

// The lines of the camera's transcript "CameraSim.log" in a folder; none when it wrote none.
inline std::vector<std::string> TranscriptLines(const CaseFolder& folder) {
  std::vector<std::string> lines;
  if (!folder.Exists(L"CameraSim.log")) return lines;
  std::istringstream text(folder.ReadText(L"CameraSim.log"));
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class CameraSession : public TolvaneSession {
 protected:
  std::vector<std::string> Log() const { return TranscriptLines(folder); }

  // Waits for the list to show these lines; on timeout the failure shows what it did show.
  bool LinesBecome(const std::vector<std::wstring>& lines, DWORD timeoutMs = kDefaultTimeoutMs) {
    auto shown = [&] { return ListLines(window, IDC_MESSAGES) == lines; };
    if (WaitFor(shown, timeoutMs, [&] { return app.Running(); })) return true;
    EXPECT_EQ(ListLines(window, IDC_MESSAGES), lines);
    return false;
  }

  // Presses "ISP" and answers the file dialog with a file of the case folder; nullptr when none came.
  HWND PressIspAndChoose(const std::wstring& firmware) {
    // A click that comes while an earlier press is still ending is dropped with that press's input.
    if (!WaitFor([&] { return IsEnabled(window, IDC_ISP); })) return nullptr;
    PostClick(window, IDC_ISP);
    HWND chooser = app.WaitForOwnedDialog(window, L"Select BIN File");
    if (chooser == nullptr || !ChooseInFileDialog(chooser, folder.File(firmware))) return nullptr;
    return app.WaitForOwnedDialog(window, L"Question");
  }

  void MakeFolder(const std::wstring& name) const { CreateDirectoryW(folder.File(name).c_str(), nullptr); }
};

}  // namespace e2e
