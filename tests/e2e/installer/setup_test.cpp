#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvina/window/resource.h"
#include "tests/e2e/driver/app_process.h"
#include "tests/e2e/driver/case_folder.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/whole_file.h"
#include "tests/e2e/driver/window.h"
#include "tolvane/window/resource.h"

namespace e2e {
namespace {

// Looked up under HKEY_CURRENT_USER, as the setup installs for one user.
const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TolvaneOrvina";
// Relative to the install folder; the sample configuration and the simulator belong in the
// Rehearsal subfolder.
const wchar_t* const kInstalledFiles[] = {
    L"Tolvane.exe",       L"Orvina.exe",   L"OrvinaDLL.dll",     L"Help.chm",
    L"ffmpeg.exe",        L"COPYING.LGPLv2.1", L"LICENSE.md",    L"LAME-COPYING",
    L"dav1d-COPYING",     L"zlib-NOTICE",       L"engine-source.zip", L"Uninstall.exe", L"Rehearsal\\TolvaneSim.exe",
    L"SHA256SUMS",        L"Rehearsal\\Isp.ini", L"Rehearsal\\CameraSim.ini"};
#ifndef _WIN64
// The x86 programs start it on x64 Windows.
const wchar_t kX64Engine[] = L"ffmpeg-x64.exe";
#endif
// The real program's folder has no configuration of ours, and no rehearsal.
const wchar_t* const kNotBesideTolvane[] = {L"Isp.ini", L"TolvaneSim.exe", L"CameraSim.ini"};
const wchar_t kRehearsalLink[] = L"Tolvane rehearsal (no camera).lnk";

// Empty when the folder is unknown. The path is allocated by the shell and has to be freed here,
// also after a failure.
std::wstring KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) result = path;
  CoTaskMemFree(path);
  return result;
}

// True for folders as well as files.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Gives ~0u when the program could not be started. The caller quotes the program's path, which may
// hold spaces.
DWORD RunAndWait(const std::wstring& commandLine) {
  // CreateProcessW may write into its command line, so it gets a copy of its own.
  std::wstring line = commandLine;
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info = {};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return ~0u;
  // After a minute the wait ends; a program still running then reports STILL_ACTIVE (259), which
  // the callers' comparison with 0 counts as a failure.
  WaitForSingleObject(info.hProcess, 60000);
  DWORD code = ~0u;
  GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return code;
}

// The names of what a folder still holds, for failure messages.
std::string LeftIn(const std::wstring& folder) {
  std::string names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    // Characters outside ASCII become question marks, enough to recognise a name in a message. The
    // entries "." and ".." are listed too.
    for (const wchar_t* c = found.cFileName; *c; ++c) names += static_cast<char>(*c < 128 ? *c : '?');
    names += ' ';
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

struct Shortcut {
  std::wstring target;
  std::wstring workingDir;
};

// Reads the link file through the shell's COM object, so COM must be initialised on this thread,
// which SetUp does. Both fields stay empty when the link cannot be loaded, and the comparison with
// the expected folder then fails.
Shortcut ReadShortcut(const std::wstring& lnk) {
  Shortcut result;
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    return result;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    if (SUCCEEDED(file->Load(lnk.c_str(), STGM_READ))) {
      wchar_t buffer[MAX_PATH] = {};
      link->GetPath(buffer, MAX_PATH, nullptr, 0);
      result.target = buffer;
      // The buffer can be used again because the target has already been copied into a string.
      link->GetWorkingDirectory(buffer, MAX_PATH);
      result.workingDir = buffer;
    }
    file->Release();
  }
  link->Release();
  return result;
}

// Installs silently into the user's programs folder and uninstalls whatever is left at the end.
class Setup : public ::testing::Test {
 protected:
  void SetUp() override {
    // ReadShortcut creates a COM object; TearDown closes COM again.
    CoInitialize(nullptr);
    installDir = KnownFolder(FOLDERID_LocalAppData) + L"\\Programs\\Tolvane and Orvina";
    menuDir = KnownFolder(FOLDERID_Programs) + L"\\Tolvane and Orvina";
    ASSERT_EQ(RunAndWait(L"\"" + SetupDir() + L"\\TolvaneOrvinaSetup.exe\" /S"), 0u);
  }
  void TearDown() override {
    // A test may have uninstalled already, and then there is nothing to run.
    if (Exists(installDir + L"\\Uninstall.exe")) Uninstall();
    // The uninstaller keeps a configuration of the user's; the next test starts without one.
    DeleteFileW((installDir + L"\\Isp.ini").c_str());
    DeleteFileW((installDir + L"\\Rehearsal\\Isp.ini").c_str());
    // RemoveDirectoryW takes only an empty folder, so the files go first and the inner folder
    // before the outer. A folder that still holds something stays.
    RemoveDirectoryW((installDir + L"\\Rehearsal").c_str());
    RemoveDirectoryW(installDir.c_str());
    CoUninitialize();
  }
  // As the entry in the list of installed programs runs it: the uninstaller copies itself out of
  // the folder and carries on from there, so success shows as its own file being gone.
  bool Uninstall() {
    // The path is needed twice: to start the uninstaller, and to see its file disappear within 30
    // seconds.
    const std::wstring uninstaller = installDir + L"\\Uninstall.exe";
    return RunAndWait(L"\"" + uninstaller + L"\" /S") == 0 &&
           WaitFor([&] { return !Exists(uninstaller); }, 30000);
  }
  // Starts a shortcut's program the way the shell does: its target in its working folder, which
  // is the install folder or the given subfolder of it.
  void StartFromShortcut(AppProcess& app, const std::wstring& name, const std::wstring& subfolder = {}) {
    const Shortcut shortcut = ReadShortcut(menuDir + L"\\" + name);
    const std::wstring folder = subfolder.empty() ? installDir : installDir + L"\\" + subfolder;
    // A failed ASSERT leaves just this helper, not the test, so each caller goes on to check that
    // the window appeared.
    ASSERT_EQ(shortcut.workingDir, folder) << "shortcut " << name.size();
    ASSERT_TRUE(app.Start(shortcut.target, shortcut.workingDir));
  }
  // Puts the earlier layout's files beside Tolvane.exe and runs the setup again over it.
  void UpgradeOver(const std::string& ispIni) {
    // The given text decides the case: the shipped sample byte for byte, or a version the user
    // changed.
    ASSERT_TRUE(WriteWholeFile(installDir + L"\\Isp.ini", ispIni));
    ASSERT_TRUE(CopyFileW((installDir + L"\\Rehearsal\\TolvaneSim.exe").c_str(),
                          (installDir + L"\\TolvaneSim.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW((installDir + L"\\Rehearsal\\CameraSim.ini").c_str(),
                          (installDir + L"\\CameraSim.ini").c_str(), FALSE));
    // An empty file will do, since the test looks at the old shortcut's name and does not open it.
    ASSERT_TRUE(WriteWholeFile(menuDir + L"\\Tolvane (camera rehearsal).lnk", ""));
    ASSERT_EQ(RunAndWait(L"\"" + SetupDir() + L"\\TolvaneOrvinaSetup.exe\" /S"), 0u);
  }
  // Read it while the installed sample is still untouched; afterwards it returns whatever stands
  // there, or an empty string.
  std::string ShippedSample() const { return ReadWholeFile(installDir + L"\\Rehearsal\\Isp.ini"); }

  std::wstring installDir;
  std::wstring menuDir;
};

TEST_F(Setup, InstallsEveryFileShortcutAndTheUninstallEntry) {
  for (const wchar_t* file : kInstalledFiles) EXPECT_TRUE(Exists(installDir + L"\\" + file)) << LeftIn(installDir);
#ifndef _WIN64
  EXPECT_TRUE(Exists(installDir + L"\\" + kX64Engine)) << LeftIn(installDir);
#endif
  for (const wchar_t* file : kNotBesideTolvane) EXPECT_FALSE(Exists(installDir + L"\\" + file)) << LeftIn(installDir);
  for (const wchar_t* link : {L"Tolvane.lnk", kRehearsalLink, L"Orvina.lnk", L"Uninstall.lnk"})
    EXPECT_TRUE(Exists(menuDir + L"\\" + link)) << LeftIn(menuDir);
  HKEY key = nullptr;
  // Opening the key is enough to prove the entry; its values are not looked at.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_FALSE(Exists(installDir + L"\\testing"));
}

TEST_F(Setup, ShortcutsStartTolvaneWithoutAConfigurationAndTheRehearsalWithTheSample) {
  // Started in the install folder, where no Isp.ini lies, so the message list is expected to hold
  // just the complaint about the chip.
  AppProcess tolvane;
  StartFromShortcut(tolvane, L"Tolvane.lnk");
  HWND window = tolvane.WaitForDialog(L"Quenrith ISP V5.2");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ListLines(window, IDC_MESSAGES), std::vector<std::wstring>{L"This AP is not support the chip!"});

  AppProcess rehearsal;
  StartFromShortcut(rehearsal, kRehearsalLink, L"Rehearsal");
  HWND sim = rehearsal.WaitForDialog(L"Quenrith ISP V5.2 (rehearsal, no camera)");
  ASSERT_NE(sim, nullptr);
  const auto lines = ListLines(sim, IDC_MESSAGES);
  // An ASSERT, because the next line reads the first element.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], L"Rehearsal: no camera is programmed.");
  // The sample configuration is read from the working folder: chip mode 6 has "Kelto 726" checked.
  EXPECT_TRUE(IsChecked(sim, IDC_CHIP726));

  AppProcess orvina;
  StartFromShortcut(orvina, L"Orvina.lnk");
  ASSERT_NE(orvina.WaitForDialog(L"PMP Orvina Tool"), nullptr);
}

TEST_F(Setup, TheRehearsalProgramsItsCameraInChipMode6WithTheMakersKernel) {
  // A user rehearses with the maker's kernel put into the rehearsal folder.
  CaseFolder folder;
  folder.WriteBytes(L"cam.bin", std::vector<std::uint8_t>(5000, 0x5A));
  // Goes into the rehearsal folder, the working folder the shortcut gives the simulator.
  ASSERT_TRUE(WriteWholeFile(installDir + L"\\Rehearsal\\ispnormal-rom.bin", std::string(3000, 'k')));
  AppProcess sim;
  StartFromShortcut(sim, kRehearsalLink, L"Rehearsal");
  HWND window = sim.WaitForDialog(L"Quenrith ISP V5.2 (rehearsal, no camera)");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Click(window, IDC_NORMAL));
  ASSERT_TRUE(Click(window, IDC_ROM));
  // Posted, because the handler opens a file dialog and a sent click would wait for that to close.
  PostClick(window, IDC_ISP);
  HWND chooser = sim.WaitForOwnedDialog(window, L"Select BIN File", 20000);
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(ChooseInFileDialog(chooser, folder.File(L"cam.bin")));
  HWND question = sim.WaitForOwnedDialog(window, L"Question");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(Click(question, IDYES));
  // The list must hold this one line and nothing else, so an extra message also fails the test.
  EXPECT_TRUE(WaitFor([&] { return ListLines(window, IDC_MESSAGES) == std::vector<std::wstring>{L"ISP Write File OK."}; },
                      30000));
  EXPECT_TRUE(Exists(installDir + L"\\Rehearsal\\CameraSim.log"));
  // Closed and waited for before the kernel file is deleted, so that the simulator no longer has
  // it open.
  PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(sim.WaitForExit());
  // The test added this file itself; left behind, it would keep the emptied folder from being
  // removed.
  DeleteFileW((installDir + L"\\Rehearsal\\ispnormal-rom.bin").c_str());
}

TEST_F(Setup, HelpOpensTheInstalledHelpFile) {
  AppProcess orvina;
  StartFromShortcut(orvina, L"Orvina.lnk");
  HWND window = orvina.WaitForDialog(L"PMP Orvina Tool");
  ASSERT_NE(window, nullptr);
  PostClick(window, IDC_HELP_BUTTON);
  // The help viewer's window is looked for among all top-level windows, by its class and title.
  EXPECT_TRUE(WaitFor([] { return FindWindowW(L"HH Parent", L"Orvina Help") != nullptr; }));
}

TEST_F(Setup, UninstallLeavesNothingBehind) {
  {
    // A rehearsal leaves its log beside the simulator; that goes too.
    AppProcess sim;
    StartFromShortcut(sim, kRehearsalLink, L"Rehearsal");
    HWND window = sim.WaitForDialog(L"Quenrith ISP V5.2 (rehearsal, no camera)");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Click(window, IDC_VERSION_CHECK));
    // Waits until the log exists, so that the uninstaller really meets a file the setup did not
    // install.
    ASSERT_TRUE(WaitFor([&] { return Exists(installDir + L"\\Rehearsal\\CameraSim.log"); }));
  }
  ASSERT_TRUE(Uninstall());
  // The uninstaller finishes in its copy after Uninstall() has returned, hence another wait for
  // the folder.
  EXPECT_TRUE(WaitFor([&] { return !Exists(installDir); })) << LeftIn(installDir);
  EXPECT_FALSE(Exists(menuDir));
  // The uninstaller removes its entry last, after the folder.
  EXPECT_TRUE(WaitFor([] {
    HKEY key = nullptr;
    // The entry counts as gone as soon as the key cannot be opened.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return true;
    RegCloseKey(key);
    return false;
  }));
}

TEST_F(Setup, UninstallKeepsTheMakersConfiguration) {
  const std::wstring ini = installDir + L"\\Isp.ini";
  // Stands beside the programs, where the setup puts no configuration, so it can only be the
  // user's.
  ASSERT_TRUE(WriteWholeFile(ini, "[DevNo]\r\nChipID=8\r\n"));

  ASSERT_TRUE(Uninstall());
  EXPECT_TRUE(Exists(ini));
  // The rest of the installation must be gone, so keeping the file is no sign of an uninstall that
  // did nothing.
  EXPECT_FALSE(Exists(installDir + L"\\Tolvane.exe"));
  EXPECT_FALSE(Exists(installDir + L"\\Uninstall.exe"));
}

TEST_F(Setup, UninstallKeepsARehearsalConfigurationTheUserEdited) {
  const std::wstring ini = installDir + L"\\Rehearsal\\Isp.ini";
  std::string own = ShippedSample();
  const std::size_t chip = own.find("ChipID=6");
  ASSERT_NE(chip, std::string::npos);
  // "ChipID=" is seven characters long, so this is the digit: 6 becomes 8 and the file keeps its
  // length.
  own[chip + 7] = '8';
  ASSERT_TRUE(WriteWholeFile(ini, own));

  ASSERT_TRUE(Uninstall());
  // Compared in full, so a file put back or altered on the way would be noticed.
  EXPECT_EQ(ReadWholeFile(ini), own);
  EXPECT_FALSE(Exists(installDir + L"\\Rehearsal\\TolvaneSim.exe"));
  EXPECT_FALSE(Exists(installDir + L"\\Rehearsal\\CameraSim.ini"));
  EXPECT_FALSE(Exists(installDir + L"\\Tolvane.exe"));
}

TEST_F(Setup, UpgradeRemovesTheEarlierSampleBesideTolvane) {
  // With the unchanged sample there is nothing of the user's to lose, so the upgrade is expected
  // to clear away the earlier layout, shortcut included.
  UpgradeOver(ShippedSample());
  for (const wchar_t* file : kNotBesideTolvane) EXPECT_FALSE(Exists(installDir + L"\\" + file)) << LeftIn(installDir);
  EXPECT_FALSE(Exists(menuDir + L"\\Tolvane (camera rehearsal).lnk"));
  EXPECT_TRUE(Exists(installDir + L"\\Rehearsal\\Isp.ini"));
}

TEST_F(Setup, UpgradeKeepsAConfigurationThatDiffersFromTheSampleInOneByte) {
  std::string own = ShippedSample();
  const std::size_t chip = own.find("ChipID=6");
  ASSERT_NE(chip, std::string::npos);
  // One changed digit at the same length: a comparison by size alone would take this for the
  // sample and delete it.
  own[chip + 7] = '8';
  UpgradeOver(own);
  EXPECT_EQ(ReadWholeFile(installDir + L"\\Isp.ini"), own);
  // The simulator beside the programs still has to go, even though the configuration next to it
  // stays.
  EXPECT_FALSE(Exists(installDir + L"\\TolvaneSim.exe"));
}

TEST_F(Setup, ReinstallKeepsAnEditedConfiguration) {
  const std::wstring ini = installDir + L"\\Isp.ini";
  const std::string text = "[DevNo]\r\nChipID=4\r\n";
  ASSERT_TRUE(WriteWholeFile(ini, text));
  // Runs the setup over the existing installation, with no uninstall in between.
  ASSERT_EQ(RunAndWait(L"\"" + SetupDir() + L"\\TolvaneOrvinaSetup.exe\" /S"), 0u);
  CaseFolder folder;
  // Copied into the case folder first, so that its ReadText can read it.
  EXPECT_TRUE(CopyFileW(ini.c_str(), folder.File(L"Isp.ini").c_str(), FALSE));
  EXPECT_EQ(folder.ReadText(L"Isp.ini"), text);
}

}  // namespace
}  // namespace e2e
