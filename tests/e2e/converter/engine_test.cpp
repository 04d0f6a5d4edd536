// The engine shipped beside the programs: what it says it is, that it stands alone on Windows,
// and that its licences and its complete source are shipped with it.
#include "tests/e2e/driver/case_folder.h"
#include "tests/e2e/driver/host_command.h"
#include "tests/e2e/driver/media_files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace e2e {
namespace {

class ShippedEngine : public ::testing::Test {
 protected:
  // Runs the shipped engine and gives what it wrote to its standard output.
  std::optional<std::string> Output(const std::wstring& arguments, const wchar_t* engine = L"ffmpeg.exe") {
    // A file of its own each time: an ended process may still hold the last one for a moment.
    const std::wstring name = L"engine-output-" + std::to_wstring(++runs) + L".txt";
    const std::wstring exe = DistDir() + L"\\" + engine, captured = folder.File(name);
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE file = CreateFileW(captured.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = file;
    startup.hStdError = file;
    PROCESS_INFORMATION process = {};
    std::wstring line = L"\"" + exe + L"\" " + arguments;
    const bool started = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                        nullptr, &startup, &process);
    CloseHandle(file);
    if (!started) return std::nullopt;
    const bool ended = WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0;
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!ended || code != 0) return std::nullopt;
    return folder.ReadText(name);
  }

  CaseFolder folder;
  int runs = 0;
};

TEST_F(ShippedEngine, IsTheLgplDebianBuildWithDav1dAndLame) {
  const auto version = Output(L"-hide_banner -version");
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->rfind("ffmpeg version 7.1.5", 0), 0u) << *version;
  const auto configuration = version->find("configuration:");
  ASSERT_NE(configuration, std::string::npos) << *version;
  const std::string options = version->substr(configuration, version->find('\n', configuration) - configuration);
  EXPECT_NE(options.find("--enable-libmp3lame"), std::string::npos) << options;
  EXPECT_NE(options.find("--enable-libdav1d"), std::string::npos) << options;
  for (const char* unwanted : {"--enable-gpl", "--enable-nonfree", "--enable-version3"})
    EXPECT_EQ(options.find(unwanted), std::string::npos) << unwanted;
  // Nothing the build machine happened to have: no network protocol reaches out.
  const auto protocols = Output(L"-hide_banner -protocols");
  ASSERT_TRUE(protocols.has_value());
  for (const char* network : {"http", "tcp", "udp", "rtmp", "ftp"})
    EXPECT_EQ(protocols->find(std::string("\n  ") + network + "\n"), std::string::npos) << *protocols;

  const auto licence = Output(L"-hide_banner -L");
  ASSERT_TRUE(licence.has_value());
  EXPECT_NE(licence->find("GNU Lesser General Public"), std::string::npos) << *licence;
  EXPECT_NE(licence->find("version 2.1 of the License, or"), std::string::npos) << *licence;
}

TEST_F(ShippedEngine, ImportsOnlyWhatWindowsHas) {
  const std::string exe = HostPath(DistDir() + L"\\ffmpeg.exe");
  ASSERT_FALSE(exe.empty());
  const auto run = RunOnHost(folder.Path(), "x86_64-w64-mingw32-objdump -p " + ShellQuote(exe) + " | sed -n 's/^\\tDLL Name: //p'");
  ASSERT_TRUE(run && run->exitCode == 0);
  std::set<std::string> dlls;
  std::istringstream lines(run->output);
  for (std::string name; std::getline(lines, name);) dlls.insert(name);
  ASSERT_FALSE(dlls.empty());
  wchar_t system[MAX_PATH] = {};
  ASSERT_NE(GetSystemDirectoryW(system, MAX_PATH), 0u);
  for (const std::string& dll : dlls) {
    const std::wstring path = std::wstring(system) + L"\\" + std::wstring(dll.begin(), dll.end());
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << dll << " is not a system library";
  }
}

TEST_F(ShippedEngine, ComesWithItsLicencesAndItsWholeSource) {
  for (const wchar_t* name : {L"COPYING.LGPLv2.1", L"LICENSE.md", L"LAME-COPYING", L"dav1d-COPYING", L"zlib-NOTICE"})
    EXPECT_NE(GetFileAttributesW((DistDir() + L"\\" + name).c_str()), INVALID_FILE_ATTRIBUTES) << name;
  // The source offered is what the recorded hashes name, with the script that builds the engine.
  const std::string zip = HostPath(DistDir() + L"\\engine-source.zip");
  ASSERT_FALSE(zip.empty());
  const auto run = RunOnHost(folder.Path(), "unzip -q " + ShellQuote(zip) +
                                                " && test -x build-ffmpeg && sha256sum -c sources.sha256");
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->exitCode, 0) << run->output;
  for (const char* file : {"ffmpeg_7.1.5.orig.tar.xz: OK", "ffmpeg_7.1.5-0+deb13u1.debian.tar.xz: OK",
                           "dav1d_1.5.1.orig.tar.xz: OK", "dav1d_1.5.1-1.debian.tar.xz: OK",
                           "lame_3.100.orig.tar.gz: OK", "lame_3.100-6.debian.tar.xz: OK"})
    EXPECT_NE(run->output.find(file), std::string::npos) << run->output;
}

#ifndef _WIN64
// On x64 Windows the x86 programs start the x86-64 engine installed beside the x86 one: both must
// write the same sound, up to the rounding of their floating-point code.
TEST_F(ShippedEngine, TheX64EngineBesideItWritesTheSameSound) {
  // Eight steps of 32768 lie 72 dB under full scale; a different encoding of any frame is far louder.
  constexpr int kRoundingTolerance = 8;
  folder.WriteBytes(L"tone.wav", SineWav(5.0, 22050, 1));
  for (const wchar_t* engine : {L"ffmpeg.exe", L"ffmpeg-x64.exe"}) {
    const std::wstring output = folder.File(std::wstring(engine) + L".mp3");
    ASSERT_TRUE(Output(L"-hide_banner -nostdin -i \"" + folder.File(L"tone.wav") +
                           L"\" -vn -ar 8000 -ac 1 -c:a libmp3lame -b:a 32k \"" + output + L"\"",
                       engine))
        << engine;
  }
  const auto decoded = RunOnHost(folder.Path(), "for f in ffmpeg.exe ffmpeg-x64.exe; do ffmpeg -v error -i $f.mp3 -f s16le $f.raw || exit 1; done");
  ASSERT_TRUE(decoded && decoded->exitCode == 0) << (decoded ? decoded->output : "");
  const Bytes x86 = folder.ReadBytes(L"ffmpeg.exe.raw"), x64 = folder.ReadBytes(L"ffmpeg-x64.exe.raw");
  ASSERT_EQ(x86.size(), x64.size());
  ASSERT_GT(x86.size(), 8000u * 2 * 4) << "less than four seconds of sound";
  int largest = 0;
  for (std::size_t i = 0; i + 1 < x86.size(); i += 2) {
    const auto sample = [](const Bytes& b, std::size_t at) { return static_cast<std::int16_t>(b[at] | b[at + 1] << 8); };
    largest = std::max(largest, std::abs(sample(x86, i) - sample(x64, i)));
  }
  RecordProperty("largest_sample_difference", largest);
  EXPECT_LE(largest, kRoundingTolerance);
}
#endif

}  // namespace
}  // namespace e2e
