// TolvaneSim's camera: the scenario "CameraSim.ini" and the transcript's files, all in the folder
// that was current at start. A held write goes on once the file "CameraSim.go" appears there.
#include <windows.h>

#include <string>

#include "camera_files_win32.h"
#include "tolvane/win32/profile_win32.h"

namespace {

std::wstring StartFolder() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(size, L'\0');
  folder.resize(GetCurrentDirectoryW(size, folder.data()));
  return folder;
}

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
