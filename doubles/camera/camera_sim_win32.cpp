// TolvaneSim's camera: the scenario "CameraSim.ini" and the transcript "CameraSim.log" with the
// streams "CameraSim-streamN.bin", all in the folder that was current at start. Each transcript
// line goes with its time, in milliseconds since the camera was made, to "CameraSim-times.log".
// A held write goes on once the file "CameraSim.go" appears there.
#include <windows.h>

#include <string>

#include "simulated_camera.h"
#include "tolvane/win32/profile_win32.h"

namespace {

std::wstring StartFolder() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(size, L'\0');
  folder.resize(GetCurrentDirectoryW(size, folder.data()));
  return folder;
}

// Appends at once, so the transcript is complete even if the program is ended mid-run.
void Append(const std::wstring& path, const void* bytes, std::size_t size, DWORD disposition) {
  HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, disposition, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr);
  CloseHandle(file);
}

LONGLONG Ticks() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

class FileTranscript : public CameraTranscript {
 public:
  explicit FileTranscript(const std::wstring& folder) : m_folder(folder), m_start(Ticks()) {}

  void Line(const std::string& line) override {
    const std::string text = line + "\r\n";
    Append(m_folder + L"\\CameraSim.log", text.data(), text.size(), OPEN_ALWAYS);
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const std::string timed = std::to_string((Ticks() - m_start) * 1000 / frequency.QuadPart) + " " + text;
    Append(m_folder + L"\\CameraSim-times.log", timed.data(), timed.size(), OPEN_ALWAYS);
  }

  void Stream(int number, const std::vector<std::uint8_t>& bytes) override {
    Append(m_folder + L"\\CameraSim-stream" + std::to_wstring(number) + L".bin", bytes.data(), bytes.size(),
           CREATE_ALWAYS);
  }

 private:
  std::wstring m_folder;
  LONGLONG m_start;
};

// Looks at the queue meanwhile, as the program's own waits do, so messages sent to the window
// are handled while the camera holds the write.
void WaitForGo(const std::wstring& folder) {
  const std::wstring go = folder + L"\\CameraSim.go";
  while (GetFileAttributesW(go.c_str()) == INVALID_FILE_ATTRIBUTES) {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    Sleep(10);
  }
}

}  // namespace

CameraDriver& TheCameraDriver() {
  static const std::wstring folder = StartFolder();
  static FileTranscript transcript(folder);
  static Win32Profile profile;
  static SimulatedCamera camera(LoadScenario(profile, folder + L"\\CameraSim.ini"), transcript,
                                [] { WaitForGo(folder); });
  return camera;
}
