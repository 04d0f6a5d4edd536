// Faults of the engine itself, met with the real library: an engine that cannot start, one ended
// from outside or one that crashes is told in plain words, and nothing of the user's is lost.
#include "converter/win32/engine_job_win32.h"
#include "tests/e2e/driver/case_folder.h"
#include "tests/e2e/driver/engines.h"
#include "tests/e2e/driver/library_case.h"
#include "tests/e2e/driver/media_files.h"
#include "tests/e2e/driver/wait.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

class EngineFaults : public e2e::LibraryCase {};

// Ended as Task Manager ends a program, or with the code of a crash, while it writes.
TEST_F(EngineFaults, AnEngineEndedFromOutsideOrCrashedIsToldAndTheEarlierOutputKept) {
  folder.WriteBytes(L"long.wav", e2e::SineWav(3600.0, 8000, 1));
  const struct {
    UINT exitCode;
    std::string reason;
  } cases[] = {
      {1, "Failed: the converter was ended from outside before it said why (code 1)."},
      {0xC0000005, "Failed: the converter crashed (access violation, code 0xC0000005)."},
  };
  for (const auto& c : cases) {
    folder.WriteText(L"long.mp3", "an earlier output");
    std::atomic<int> result{-1};
    std::thread job([&] { result = ConvertMedia(L"long.wav", L"long.mp3"); });
    std::vector<e2e::Engine> engines;
    const bool writing = e2e::WaitFor(
        [&] { return dll.Get_Progress() > 0 && !(engines = e2e::EnginesOf(GetCurrentProcessId())).empty(); }, 30000);
    bool ended = false;
    if (writing) {
      HANDLE engine = OpenProcess(PROCESS_TERMINATE, FALSE, engines.front().id);
      ended = engine != nullptr && TerminateProcess(engine, c.exitCode);
      if (engine != nullptr) CloseHandle(engine);
    }
    if (!ended) dll.StopMedia();
    job.join();
    ASSERT_TRUE(writing && ended) << "the engine was not seen writing, or could not be ended";
    EXPECT_NE(result.load(), 0);
    EXPECT_EQ(LastMessage(), c.reason);
    EXPECT_EQ(folder.ReadText(L"long.mp3"), "an earlier output");
    EXPECT_TRUE(folder.HasNoTemporaryFiles());
    dll.KillInfoLink();
  }
}

#ifndef _WIN64
// A damaged ffmpeg-x64.exe (cut short, as an interrupted copy leaves it) beside a working x86 one,
// as the x86 library finds them on x64 Windows.
TEST(EngineFallback, AnX64EngineThatCannotStartGivesWayToTheX86OneForTheRestOfTheProcess) {
  e2e::CaseFolder folder;
  for (const wchar_t* file : {L"OrvinaDLL.dll", L"ffmpeg.exe"})
    ASSERT_TRUE(CopyFileW((e2e::DistDir() + L"\\" + file).c_str(), folder.File(file).c_str(), FALSE));
  std::vector<std::uint8_t> x64;
  {
    HANDLE file = CreateFileW((e2e::DistDir() + L"\\ffmpeg-x64.exe").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    x64.resize(4096);
    DWORD read = 0;
    ReadFile(file, x64.data(), static_cast<DWORD>(x64.size()), &read, nullptr);
    CloseHandle(file);
    ASSERT_EQ(read, x64.size());
  }
  folder.WriteBytes(L"ffmpeg-x64.exe", x64);
  folder.WriteBytes(L"tone.wav", e2e::SineWav(1.0, 8000, 1));
  e2e::OrvinaLibrary dll(folder.File(L"OrvinaDLL.dll"));
  ASSERT_TRUE(dll.Loaded());

  const std::string line = "ffmpeg-x64.exe cannot be started (error 193); converting with ffmpeg.exe instead.";
  for (const wchar_t* output : {L"first.mp3", L"second.mp3"}) {
    const e2e::MediaRequest request{e2e::Ansi(folder.File(L"tone.wav")), e2e::Ansi(folder.File(output)), "8000"};
    MediaConversionParam record = request.Record();
    EXPECT_EQ(dll.MediaConversion(&record), 0) << (dll.Messages().empty() ? "" : dll.Messages().back());
    const auto lines = dll.Messages();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), output == std::wstring(L"first.mp3") ? 1 : 0);
    EXPECT_TRUE(e2e::ReadMp3(folder.ReadBytes(output)).has_value()) << "no MP3 was written";
    dll.KillInfoLink();
  }
}
#endif

// Windows ends an engine that commits more than its job allows. Wine takes the limit without
// enforcing it, and its QueryInformationJobObject gives no limits back, so the limits are checked
// as the job is given them, and an engine is started in a job that holds them.
TEST(EngineJob, TheEngineRunsInAJobThatHoldsItsMemoryLimit) {
  const DWORD both = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_PROCESS_MEMORY;
  const std::uint64_t limit = 768ull << 20, large = 6ull << 30;
  const JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = EngineJobLimits(limit);
  EXPECT_EQ(limits.BasicLimitInformation.LimitFlags & both, both);
  EXPECT_EQ(limits.ProcessMemoryLimit, limit);
  // The x86 library states a limit past 4 GB as the most its 32 bits hold.
  EXPECT_EQ(static_cast<std::uint64_t>(EngineJobLimits(large).ProcessMemoryLimit),
            sizeof(SIZE_T) == 4 ? 0xFFFF0000ull : large);
  EXPECT_EQ(EngineJobLimits(0).BasicLimitInformation.LimitFlags & JOB_OBJECT_LIMIT_PROCESS_MEMORY, 0u);

  HANDLE job = MakeEngineJob(limit);
  ASSERT_NE(job, nullptr) << "the system refused the limit";
  std::wstring command = L"\"" + e2e::DistDir() + L"\\ffmpeg.exe\" -hide_banner -version";
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED | CREATE_NO_WINDOW,
                             nullptr, nullptr, &startup, &process));
  EXPECT_TRUE(AssignProcessToJobObject(job, process.hProcess));
  ResumeThread(process.hThread);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u) << "the engine did not run in its job";
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(job);
}

}  // namespace
