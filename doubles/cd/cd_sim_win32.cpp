/*
 * Serves the program a CD device made from an ini file in the current folder. The first call of
 * ProgramCdDevice loads the file into a FakeCdDevice and later calls return that same object, so
 * edits to the file after that change nothing.
 */
#include <windows.h>

#include <string>

#include "fake_cd_device.h"
#include "orvina/program/program_cd_device.h"

namespace {

std::wstring ScenarioPath() {
  wchar_t folder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, folder);
  return std::wstring(folder) + L"\\CdSim.ini";
}

// "CdSim.ini": [Drives] Letters=DE, then per letter Disc, Openable, FirstTrack, LastTrack.
void LoadScenario(FakeCdDevice& device) {
  const std::wstring path = ScenarioPath();
  wchar_t letters[32] = {};
  GetPrivateProfileStringW(L"Drives", L"Letters", L"", letters, 32, path.c_str());
  for (const wchar_t* letter = letters; *letter; ++letter) {
    // Upper case, because the letter also becomes the key in drives: "d" in Letters has to answer
    // for the path "D:\".
    const wchar_t section[] = {static_cast<wchar_t>(towupper(*letter)), L'\0'};
    FakeCdDrive drive;
    drive.disc = GetPrivateProfileIntW(section, L"Disc", 1, path.c_str()) != 0;
    drive.openable = GetPrivateProfileIntW(section, L"Openable", 1, path.c_str()) != 0;
    drive.firstTrack = static_cast<int>(GetPrivateProfileIntW(section, L"FirstTrack", 1, path.c_str()));
    drive.lastTrack = static_cast<int>(GetPrivateProfileIntW(section, L"LastTrack", 0, path.c_str()));
    device.drives[section[0]] = drive;
  }
}

}  // namespace

CdDevice& ProgramCdDevice() {
  static FakeCdDevice device = [] {
    FakeCdDevice loaded;
    LoadScenario(loaded);
    return loaded;
  }();
  return device;
}
