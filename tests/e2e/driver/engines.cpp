/*
 * Filters a snapshot of the system's processes by recorded parent id and by file name, ignoring
 * case; a failed snapshot looks the same as no engines.
 */
#include "tests/e2e/driver/engines.h"

#include <tlhelp32.h>

namespace e2e {

std::vector<Engine> EnginesOf(DWORD parent) {
  std::vector<Engine> engines;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return engines;
  PROCESSENTRY32W entry = {};
  // Process32FirstW fails unless the size is set beforehand.
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (entry.th32ParentProcessID == parent &&
        (_wcsicmp(entry.szExeFile, L"ffmpeg.exe") == 0 || _wcsicmp(entry.szExeFile, L"ffmpeg-x64.exe") == 0))
      engines.push_back({entry.th32ProcessID, entry.szExeFile});
  CloseHandle(snapshot);
  return engines;
}

}  // namespace e2e
