// The camera driver reached through its device interface: set-up enumeration, files, control calls.
#include <windows.h>
#include <setupapi.h>

#include <cstring>
#include <memory>
#include <new>

#include "tolvane/link/camera_driver.h"

namespace {

// Discovery never loops: an enumeration that keeps failing stops here.
constexpr DWORD kMaxInterfaceIndex = 256;

class DeviceInfoSet {
 public:
  explicit DeviceInfoSet(HDEVINFO set) : m_set(set) {}
  DeviceInfoSet(const DeviceInfoSet&) = delete;
  DeviceInfoSet& operator=(const DeviceInfoSet&) = delete;
  ~DeviceInfoSet() {
    if (Valid()) SetupDiDestroyDeviceInfoList(m_set);
  }
  bool Valid() const { return m_set != INVALID_HANDLE_VALUE; }
  HDEVINFO Get() const { return m_set; }

 private:
  HDEVINFO m_set;
};

GUID ToGuid(const DeviceClassId& id) {
  GUID guid;
  guid.Data1 = id.data1;
  guid.Data2 = id.data2;
  guid.Data3 = id.data3;
  std::memcpy(guid.Data4, id.data4, sizeof(guid.Data4));
  return guid;
}

std::optional<std::wstring> InterfacePath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& item) {
  DWORD size = 0;
  SetupDiGetDeviceInterfaceDetailW(set, &item, nullptr, 0, &size, nullptr);
  if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return std::nullopt;
  std::unique_ptr<std::uint8_t[]> memory(new (std::nothrow) std::uint8_t[size]);
  if (!memory) return std::nullopt;
  auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(memory.get());
  detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
  if (!SetupDiGetDeviceInterfaceDetailW(set, &item, detail, size, nullptr, nullptr)) return std::nullopt;
  // The path fills the rest of the record; its end is bounded by the record, not by a terminator.
  const std::size_t capacity = (size - offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath)) / sizeof(wchar_t);
  return std::wstring(detail->DevicePath, wcsnlen(detail->DevicePath, capacity));
}

class Win32CameraDriver : public CameraDriver {
 public:
  std::vector<std::optional<std::wstring>> PresentInterfaces(const DeviceClassId& interfaceClass) override {
    std::vector<std::optional<std::wstring>> found;
    const GUID guid = ToGuid(interfaceClass);
    DeviceInfoSet set(SetupDiGetClassDevsW(&guid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    if (!set.Valid()) return found;
    for (DWORD index = 0; index < kMaxInterfaceIndex; ++index) {
      SP_DEVICE_INTERFACE_DATA item = {};
      item.cbSize = sizeof(item);
      if (!SetupDiEnumDeviceInterfaces(set.Get(), nullptr, &guid, index, &item)) {
        if (GetLastError() == ERROR_NO_MORE_ITEMS) break;
        continue;
      }
      found.push_back(InterfacePath(set.Get(), item));
    }
    return found;
  }

  DriverHandle Open(const std::wstring& path) override {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) m_lastError = GetLastError();
    return reinterpret_cast<DriverHandle>(file);
  }

  bool Control(DriverHandle pipe, std::uint32_t controlCode, void* block, std::uint32_t blockSize) override {
    DWORD returned = 0;
    const BOOL ok =
        DeviceIoControl(reinterpret_cast<HANDLE>(pipe), controlCode, block, blockSize, block, blockSize, &returned, nullptr);
    if (!ok) m_lastError = GetLastError();
    return ok != FALSE;
  }

  bool Write(DriverHandle pipe, const std::uint8_t* data, std::uint32_t length, std::uint32_t& written) override {
    DWORD count = 0;
    const BOOL ok = WriteFile(reinterpret_cast<HANDLE>(pipe), data, length, &count, nullptr);
    written = count;
    if (!ok) m_lastError = GetLastError();
    return ok != FALSE;
  }

  void Close(DriverHandle handle) override { CloseHandle(reinterpret_cast<HANDLE>(handle)); }
  std::uint32_t LastError() const override { return m_lastError; }

 private:
  DWORD m_lastError = 0;
};

}  // namespace

CameraDriver& TheCameraDriver() {
  static Win32CameraDriver driver;
  return driver;
}
