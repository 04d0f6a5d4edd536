// The shipped Tolvane.exe through a kernel driver: the test camera driver (dist/x64/testing/)
// installed into the prefix, with the rehearsal's camera behind its interface. Each case runs the
// same steps with the rehearsal first and then through the driver, and compares what the two
// cameras saw, request by request and byte by byte. These cases need the test Wine, which hands
// the pipes' names to the driver; the StockWine case shows that the system's Wine does not.
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "camera_session.h"
#include "tests/e2e/driver/whole_file.h"

namespace e2e {
namespace {

std::wstring DriverDir() { return DistDir() + (sizeof(void*) == 4 ? L"\\x64\\testing" : L"\\testing"); }

// The sample Isp.ini the build puts beside this program.
std::string SampleIsp() {
  wchar_t path[MAX_PATH];
  std::wstring self(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
  return ReadWholeFile(self.substr(0, self.find_last_of(L'\\') + 1) + L"Isp.ini");
}

// InstallCameraDriver.exe with one argument; its exit code, or -1 when it did not end.
int Installer(const std::wstring& argument) {
  const std::wstring exe = DriverDir() + L"\\InstallCameraDriver.exe";
  std::wstring line = L"\"" + exe + L"\" \"" + argument + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info = {};
  if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return -1;
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(info.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return static_cast<int>(code);
}

const wchar_t* const kCameraFiles[] = {L"CameraSim.log", L"CameraSim-stream1.bin", L"CameraSim-stream2.bin"};

class ThroughTheDriver : public CameraSession {
 protected:
  void TearDown() override {
    Quit();
    if (m_installed) {
      EXPECT_EQ(Installer(L"/remove"), 0);
    }
  }

  void Install() {
    ASSERT_EQ(Installer(folder.Path()), 0);
    m_installed = true;
  }

  void Quit() {
    if (!app.Running()) return;
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(app.WaitForExit());
  }

  // The steps with the rehearsal, whose files then move to "rehearsal\", and the same steps with
  // the shipped program through the driver, whose camera keeps its files in the case folder.
  void BothWays(const std::string& isp, const std::function<void()>& steps) {
    Start(isp, kSim);
    steps();
    Quit();
    CreateDirectoryW(folder.File(L"rehearsal").c_str(), nullptr);
    for (const wchar_t* name : kCameraFiles)
      MoveFileW(folder.File(name).c_str(), folder.File(std::wstring(L"rehearsal\\") + name).c_str());
    DeleteFileW(folder.File(L"CameraSim-times.log").c_str());
    Install();
    Start(isp);
    steps();
  }

  void ExpectTheRehearsalsTranscript() {
    const std::vector<std::string> driver = Log();
    ASSERT_FALSE(driver.empty());
    for (const wchar_t* name : kCameraFiles)
      EXPECT_EQ(ReadWholeFile(folder.File(name)), ReadWholeFile(folder.File(std::wstring(L"rehearsal\\") + name)))
          << "the two cameras' " << std::string(name, name + wcslen(name));
    // The block in this program's layout, with the length the block's address points at.
    for (const std::string& line : driver)
      if (line.rfind("request ", 0) == 0) {
        EXPECT_NE(line.find(kBlock + " "), std::string::npos) << line;
      }
  }

  void ProgramFirmware(const std::wstring& file) {
    HWND question = PressIspAndChoose(file);
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(Click(question, IDYES));
  }

  bool m_installed = false;
};

TEST_F(ThroughTheDriver, VersionCheckListsTheDriversVersions) {
  folder.WriteText(L"CameraSim.ini",
                   "[Camera]\r\nApVersion=1,9,9,9,9,0,0,0\r\nApByte1=200\r\nApByte2=3\r\nApByte3=4\r\nApByte4=5\r\n"
                   "FactoryVersion=7,6,5,4,3,2,1,0\r\nCustomerVersion=0x10,0x20,0x30,255,0,0\r\n");
  BothWays("[DevNo]\r\nChipID=3\r\n", [&] {
    ASSERT_TRUE(Click(window, IDC_VERSION_CHECK));
    EXPECT_TRUE(LinesBecome({L"AP Version(1,200,3,4)", L"F/W Version(7,6,5,4) [Vantrel]",
                             L"F/W Version(16,32,48,255) [Customer]"}));
  });
  EXPECT_EQ(Log().size(), 7u);
  ExpectTheRehearsalsTranscript();
}

TEST_F(ThroughTheDriver, ChipMode6NormalRomLoadsTheKernelAndProgramsTheFirmware) {
  folder.WriteText(L"CameraSim.ini", "[Camera]\r\nApVersion=2,1,0,5,0,0,0,0\r\n");
  folder.WriteBytes(L"ispnormal-rom.bin", Pattern(3000, 4));
  MakeFolder(L"fw");
  folder.WriteBytes(L"fw\\cam.bin", Pattern(70000, 5));
  const std::string isp = SampleIsp();
  ASSERT_NE(isp.find("ChipID=6"), std::string::npos);
  BothWays(isp, [&] {
    ASSERT_TRUE(Click(window, IDC_NORMAL));
    ASSERT_TRUE(Click(window, IDC_ROM));
    ProgramFirmware(L"fw\\cam.bin");
    ASSERT_TRUE(LinesBecome({L"Ready to download ispnormal-rom.bin ...", L"Begin to download ispnormal-rom.bin ...",
                             L"Download ispnormal-rom.bin OK!", L"ISP Write File Prepare..."}));
    EXPECT_TRUE(LinesBecome({L"ISP Write File OK."}, kRunTimeoutMs));
  });
  ASSERT_EQ(Log().size(), 6u);  // the kernel's request and stream, the state, the ISP request, two chunks
  ExpectTheRehearsalsTranscript();
}

TEST_F(ThroughTheDriver, ChipMode3ProgramsTheFirmwareDirectly) {
  folder.WriteText(L"CameraSim.ini", "[Camera]\r\nApVersion=3,0,0,0,0,0,0,0\r\n");
  folder.WriteBytes(L"cam.bin", Pattern(20000, 6));
  BothWays("[DevNo]\r\nChipID=3\r\n", [&] {
    ProgramFirmware(L"cam.bin");
    EXPECT_TRUE(LinesBecome({L"ISP Write File OK."}, kRunTimeoutMs));
  });
  ExpectTheRehearsalsTranscript();
}

TEST_F(ThroughTheDriver, ACameraUnpluggedMidStreamGivesTheReason) {
  folder.WriteText(L"CameraSim.ini", "[Camera]\r\nDisconnectWrite=2\r\n");
  folder.WriteBytes(L"cam.bin", Pattern(16384, 12));
  BothWays("[DevNo]\r\nChipID=3\r\n", [&] {
    ProgramFirmware(L"cam.bin");
    EXPECT_TRUE(LinesBecome({L"ISP Write File Prepare...", L"ISP Write File....", L"ISP Fail!",
                             L"The camera was disconnected during block 33 of 128." + kAgain},
                            kRunTimeoutMs));
  });
  ExpectTheRehearsalsTranscript();
}

TEST_F(ThroughTheDriver, ACameraRemovedAfterTheVersionCheckIsNotFoundForIsp) {
  folder.WriteText(L"CameraSim.ini", "[Camera]\r\nApVersion=2,1,0,5,0,0,0,0\r\nFactoryVersion=1,2,3,4,0,0,0,0\r\n"
                                     "CustomerVersion=5,6,7,8,0,0\r\n");
  folder.WriteBytes(L"ispnormal-rom.bin", Pattern(3000, 7));
  Install();
  Start(SampleIsp());
  ASSERT_TRUE(Click(window, IDC_VERSION_CHECK));
  ASSERT_TRUE(LinesBecome({L"AP Version(2,1,0,5)", L"F/W Version(1,2,3,4) [Vantrel]",
                           L"F/W Version(5,6,7,8) [Customer]"}));
  ASSERT_EQ(Installer(L"/remove"), 0);
  m_installed = false;
  ASSERT_TRUE(Click(window, IDC_NORMAL));
  ASSERT_TRUE(Click(window, IDC_ROM));
  PostClick(window, IDC_ISP);
  EXPECT_TRUE(LinesBecome({L"Ready to download ispnormal-rom.bin ...", L"Begin to download ispnormal-rom.bin ...",
                           L"Download ispnormal-rom.bin Fail!",
                           L"No camera was found. Connect it in Setup mode, check that its driver is installed, and "
                           L"press ISP again."}));
  // Only the version check reached the camera.
  const std::vector<std::string> log = Log();
  EXPECT_FALSE(log.empty());
  for (const std::string& line : log) EXPECT_EQ(line.rfind("request code=0x20 ", 0), 0u) << line;
}

// On the system's Wine the driver is installed and its interface found, but no name below it opens.
TEST_F(ThroughTheDriver, StockWineCannotOpenTheRequestPipe) {
  Install();
  Start("[DevNo]\r\nChipID=3\r\n");
  ASSERT_TRUE(Click(window, IDC_VERSION_CHECK));
  EXPECT_TRUE(LinesBecome({L"Get AP Version Failed!",
                           L"The camera's driver could not be opened (" + SystemText(2) +
                               L"). Reconnect the camera in Setup mode, check that its driver is installed, and press Ver. Check "
                               L"again."}));
  EXPECT_TRUE(Log().empty());
}

}  // namespace
}  // namespace e2e
