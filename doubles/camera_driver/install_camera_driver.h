// What the installer of the test camera driver and the driver's user-mode half agree on: the
// service's name, the device's hardware id and where the camera's folder is recorded.
#pragma once

inline constexpr wchar_t kTestCameraService[] = L"TestCamera";
inline constexpr wchar_t kTestCameraHardwareId[] = L"root\\TestCamera\0";  // a multi-string
inline constexpr wchar_t kTestCameraDeviceName[] = L"ROOT\\TestCamera\\0000";
inline constexpr wchar_t kTestCameraParametersKey[] = L"System\\CurrentControlSet\\Services\\TestCamera\\Parameters";
inline constexpr wchar_t kTestCameraFolderValue[] = L"Folder";
