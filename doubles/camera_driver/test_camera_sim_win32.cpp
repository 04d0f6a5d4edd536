// TestCameraSim.dll, the test camera driver's user-mode half: the rehearsal's simulated camera,
// its scenario "CameraSim.ini" read and its transcript written in the folder the installer
// recorded, and the callers' memory reached by their process ids. Under Wine a driver runs in a
// user process, so it can import this DLL; the camera is made when the device starts.
#include <windows.h>

#include <memory>
#include <string>

#include "doubles/camera/camera_files_win32.h"
#include "install_camera_driver.h"
#include "test_camera_sim.h"
#include "tolvane/link/system_errors.h"
#include "tolvane/win32/profile_win32.h"

namespace {

constexpr std::int32_t kStatusSuccess = 0;
constexpr std::int32_t kStatusUnsuccessful = static_cast<std::int32_t>(0xC0000001);

// The status whose system error code is the camera's, so the caller sees that code.
std::int32_t StatusOf(std::uint32_t error) {
  struct Pair {
    std::uint32_t error;
    std::uint32_t status;
  };
  static constexpr Pair kPairs[] = {
      {kErrorFileNotFound, 0xC0000034},       {kErrorAccessDenied, 0xC0000022},
      {kErrorInvalidHandle, 0xC0000008},      {kErrorGeneralFailure, 0xC0000001},
      {kErrorSharingViolation, 0xC0000043},   {kErrorDeviceGone, 0xC00000C0},
      {kErrorSemaphoreTimeout, 0xC00000B5},   {kErrorDeviceNotConnected, 0xC000009D},
      {kErrorNoSuchDevice, 0xC000000E},
  };
  for (const Pair& p : kPairs)
    if (p.error == error) return static_cast<std::int32_t>(p.status);
  return kStatusUnsuccessful;
}

// The requesting program's memory, opened for each request by its process id.
class RequestorMemory : public CallerMemory {
 public:
  ~RequestorMemory() override { Release(); }
  bool Serve(DWORD processId, bool is32Bit) {
    Release();
    m_addressSize = is32Bit ? 4 : 8;
    m_process = OpenProcess(PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_VM_OPERATION, FALSE, processId);
    return m_process != nullptr;
  }
  void Release() {
    if (m_process) CloseHandle(m_process);
    m_process = nullptr;
  }
  std::size_t AddressSize() const override { return m_addressSize; }
  bool Read(std::uint64_t address, void* into, std::size_t size) override {
    SIZE_T done = 0;
    return size == 0 || (ReadProcessMemory(m_process, reinterpret_cast<LPCVOID>(address), into, size, &done) &&
                         done == size);
  }
  bool Write(std::uint64_t address, const void* from, std::size_t size) override {
    SIZE_T done = 0;
    return size == 0 || (WriteProcessMemory(m_process, reinterpret_cast<LPVOID>(address), from, size, &done) &&
                         done == size);
  }

 private:
  HANDLE m_process = nullptr;
  std::size_t m_addressSize = 8;
};

std::wstring RecordedFolder() {
  wchar_t folder[MAX_PATH] = {};
  DWORD size = sizeof(folder);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kTestCameraParametersKey, kTestCameraFolderValue, RRF_RT_REG_SZ, nullptr,
                   folder, &size) != ERROR_SUCCESS)
    return L"";
  return folder;
}

// A held write goes on once "CameraSim.go" appears in the folder, as in the rehearsal.
void WaitForGo(const std::wstring& folder) {
  const std::wstring go = folder + L"\\CameraSim.go";
  while (GetFileAttributesW(go.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(10);
}

struct Camera {
  explicit Camera(const std::wstring& where)
      : folder(where),
        transcript(folder),
        camera(LoadScenario(profile, folder + L"\\CameraSim.ini"), transcript, [this] { WaitForGo(folder); },
               memory) {}
  std::wstring folder;
  FileTranscript transcript;
  Win32Profile profile;
  RequestorMemory memory;
  SimulatedCamera camera;
};

// The driver may be asked from more than one thread.
SRWLOCK g_lock = SRWLOCK_INIT;
std::unique_ptr<Camera> g_camera;

class Held {
 public:
  Held() { AcquireSRWLockExclusive(&g_lock); }
  ~Held() { ReleaseSRWLockExclusive(&g_lock); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};

std::int32_t Result(bool ok) { return ok ? kStatusSuccess : StatusOf(g_camera->camera.LastError()); }

}  // namespace

extern "C" {

std::int32_t TestCameraStart(void) {
  Held held;
  const std::wstring folder = RecordedFolder();
  if (folder.empty()) return StatusOf(kErrorFileNotFound);
  g_camera = std::make_unique<Camera>(folder);
  return kStatusSuccess;
}

void TestCameraStop(void) {
  Held held;
  g_camera.reset();
}

std::int32_t TestCameraOpen(const std::uint16_t* name, std::uint32_t nameBytes, std::intptr_t* file) {
  Held held;
  *file = kInvalidDriverHandle;
  if (!g_camera) return StatusOf(kErrorDeviceNotConnected);
  const std::wstring rest(reinterpret_cast<const wchar_t*>(name), nameBytes / sizeof(wchar_t));
  *file = g_camera->camera.Open(SimulatedCamera::InterfacePath(0) + rest);
  return Result(*file != kInvalidDriverHandle);
}

std::int32_t TestCameraControl(std::intptr_t file, std::uint32_t code, void* block, std::uint32_t blockSize,
                               std::uint32_t callerId, std::int32_t callerIs32Bit) {
  Held held;
  if (!g_camera) return StatusOf(kErrorDeviceNotConnected);
  if (!g_camera->memory.Serve(callerId, callerIs32Bit != 0)) return StatusOf(kErrorAccessDenied);
  const bool ok = g_camera->camera.Control(file, code, block, blockSize);
  g_camera->memory.Release();
  return Result(ok);
}

std::int32_t TestCameraWrite(std::intptr_t file, const void* data, std::uint32_t length, std::uint32_t* written) {
  Held held;
  *written = 0;
  if (!g_camera) return StatusOf(kErrorDeviceNotConnected);
  return Result(g_camera->camera.Write(file, static_cast<const std::uint8_t*>(data), length, *written));
}

void TestCameraClose(std::intptr_t file) {
  Held held;
  if (g_camera) g_camera->camera.Close(file);
}

std::int32_t TestCameraGone(void) {
  Held held;
  return g_camera && g_camera->camera.Gone();
}

}  // extern "C"
