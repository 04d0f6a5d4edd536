// InstallCameraDriver.exe FOLDER: installs the test camera driver (TestCamera.inf beside this
// program) as a root-enumerated device whose camera keeps its scenario and transcript in FOLDER,
// and returns once the camera's interface is present. InstallCameraDriver.exe /remove: removes the
// device, and returns once no interface of the class is present. One line says what was done; a
// non-zero exit, with a line saying why, when it could not be.
#include <windows.h>
#include <newdev.h>
#include <setupapi.h>

#include <cstdio>
#include <string>

#include "install_camera_driver.h"

namespace {

const GUID kCameraInterfaceClass = {0xCB519FA1, 0xE908, 0x11D2, {0xAA, 0xDD, 0x00, 0x60, 0x67, 0x34, 0x87, 0xB7}};
const GUID kSystemClass = {0x4D36E97D, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};
// Limits each wait by itself, counting only the sleeps. Removal waits twice, for the interface and
// for the service, so it can take twice as long.
constexpr DWORD kWaitMs = 15000;

// Takes the error code before printing can change it, and returns the program's exit code for a
// failure.
int Fail(const wchar_t* what) {
  const DWORD error = GetLastError();
  std::fwprintf(stderr, L"InstallCameraDriver: %ls failed (error %lu)\n", what, error);
  return 1;
}

bool InterfacePresent() {
  // Lists only interfaces that are present now, so one entry at index 0 is enough for the answer.
  HDEVINFO set = SetupDiGetClassDevsW(&kCameraInterfaceClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (set == INVALID_HANDLE_VALUE) return false;
  SP_DEVICE_INTERFACE_DATA item = {};
  // The system rejects the structure unless its size is filled in.
  item.cbSize = sizeof(item);
  const bool present = SetupDiEnumDeviceInterfaces(set, nullptr, &kCameraInterfaceClass, 0, &item) != FALSE;
  SetupDiDestroyDeviceInfoList(set);
  return present;
}

// Devices come and go some time after the call that caused it, so the state is polled every 20 ms.
// The first look comes before any sleep.
bool WaitUntilPresent(bool present) {
  for (DWORD waited = 0; waited < kWaitMs; waited += 20) {
    if (InterfacePresent() == present) return true;
    Sleep(20);
  }
  return false;
}

std::wstring BesideThisProgram(const wchar_t* name) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  // Cuts after the last backslash and keeps it: C:\t\InstallCameraDriver.exe with TestCamera.inf
  // gives C:\t\TestCamera.inf.
  return folder.substr(0, folder.find_last_of(L'\\') + 1) + name;
}

// The steps depend on their order: the folder is recorded before the driver that uses it is
// installed, and the device is registered before the driver update looks for its hardware id.
int Install(const std::wstring& folder) {
  if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::fwprintf(stderr, L"InstallCameraDriver: the camera's folder %ls does not exist\n", folder.c_str());
    return 1;
  }
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kTestCameraParametersKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return Fail(L"recording the camera's folder");
  // The size is in bytes and includes the terminator: a folder of 6 characters is stored as 14
  // bytes.
  const LONG set = RegSetValueExW(key, kTestCameraFolderValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                                  static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  if (set != ERROR_SUCCESS) return Fail(L"recording the camera's folder");

  HDEVINFO devices = SetupDiCreateDeviceInfoList(&kSystemClass, nullptr);
  if (devices == INVALID_HANDLE_VALUE) return Fail(L"SetupDiCreateDeviceInfoList");
  SP_DEVINFO_DATA device = {};
  device.cbSize = sizeof(device);
  // With no flag to generate an id, the name is the device's complete instance id, so registering
  // it fails while such a device exists. The size of the hardware id takes in both its written
  // null and the literal's own, the double ending a multi-string needs.
  const bool registered =
      SetupDiCreateDeviceInfoW(devices, kTestCameraDeviceName, &kSystemClass, nullptr, nullptr, 0, &device) &&
      SetupDiSetDeviceRegistryPropertyW(devices, &device, SPDRP_HARDWAREID,
                                        reinterpret_cast<const BYTE*>(kTestCameraHardwareId),
                                        sizeof(kTestCameraHardwareId)) &&
      SetupDiCallClassInstaller(DIF_REGISTERDEVICE, devices, &device);
  // Destroying the list may change the last error, so the code is kept and put back for Fail to
  // print.
  const DWORD error = GetLastError();
  SetupDiDestroyDeviceInfoList(devices);
  SetLastError(error);
  if (!registered) return Fail(L"registering the device");

  BOOL reboot = FALSE;
  // Finds the registered device by its hardware id. The force flag installs this driver even where
  // Windows would rate the current one a better match.
  if (!UpdateDriverForPlugAndPlayDevicesW(nullptr, kTestCameraHardwareId, BesideThisProgram(L"TestCamera.inf").c_str(),
                                          INSTALLFLAG_FORCE, &reboot))
    return Fail(L"installing the driver");
  if (!WaitUntilPresent(true)) {
    std::fwprintf(stderr, L"InstallCameraDriver: the driver is installed, but the camera's interface did not appear\n");
    return 1;
  }
  std::wprintf(L"installed the test camera driver, its camera's folder %ls\n", folder.c_str());
  return 0;
}

// Stops the driver, so that the next install loads it afresh, and deletes its service.
bool RemoveDriver() {
  SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
  if (!manager) return false;
  SC_HANDLE service = OpenServiceW(manager, kTestCameraService, SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE);
  bool removed = false;
  if (service) {
    SERVICE_STATUS status = {};
    // The result is not checked, because the driver may have stopped already when its device went;
    // the status read below decides.
    ControlService(service, SERVICE_CONTROL_STOP, &status);
    // Ends when the service has stopped, the time is up or the status can no longer be read.
    for (DWORD waited = 0; waited < kWaitMs && QueryServiceStatus(service, &status); waited += 20) {
      if (status.dwCurrentState == SERVICE_STOPPED) break;
      Sleep(20);
    }
    // DeleteService only marks the service; the entry goes once the service is stopped and its
    // last handle is closed. One that did not stop is left in place and reported as not removed.
    removed = status.dwCurrentState == SERVICE_STOPPED && DeleteService(service);
    CloseServiceHandle(service);
  }
  CloseServiceHandle(manager);
  return removed;
}

// Works from the device inwards: the device goes first, then its interface must disappear, and
// only then is the driver stopped and its service deleted.
int Remove() {
  HDEVINFO devices = SetupDiCreateDeviceInfoList(nullptr, nullptr);
  if (devices == INVALID_HANDLE_VALUE) return Fail(L"SetupDiCreateDeviceInfoList");
  SP_DEVINFO_DATA device = {};
  device.cbSize = sizeof(device);
  // Opens the device by the same fixed instance id Install registered, so it fails if the camera
  // is not installed.
  if (!SetupDiOpenDeviceInfoW(devices, kTestCameraDeviceName, nullptr, 0, &device)) {
    SetupDiDestroyDeviceInfoList(devices);
    return Fail(L"finding the test camera's device");
  }
  const BOOL removed = SetupDiCallClassInstaller(DIF_REMOVE, devices, &device);
  const DWORD error = GetLastError();
  SetupDiDestroyDeviceInfoList(devices);
  SetLastError(error);
  if (!removed) return Fail(L"removing the device");
  if (!WaitUntilPresent(false)) {
    std::fwprintf(stderr, L"InstallCameraDriver: the device is removed, but the camera's interface is still present\n");
    return 1;
  }
  if (!RemoveDriver()) return Fail(L"removing the driver's service");
  std::wprintf(L"removed the test camera's device and driver\n");
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Wrong usage exits with 2, a failed install or removal with 1.
  if (argc != 2) {
    std::fwprintf(stderr, L"usage: InstallCameraDriver FOLDER | /remove\n");
    return 2;
  }
  // Only the exact lower-case "/remove" removes; any other word is taken as a folder, and Install
  // refuses it if no such path exists.
  return std::wstring(argv[1]) == L"/remove" ? Remove() : Install(argv[1]);
}
