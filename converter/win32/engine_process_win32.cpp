#include "converter/win32/engine_process_win32.h"

#include "converter/engine/command_line.h"
#include "converter/engine/engine_tie.h"
#include "converter/engine/line_splitter.h"
#include "converter/win32/engine_job_win32.h"
#include "converter/win32/text_win32.h"
#include "converter/win32/untied_engines_win32.h"
#include "winui/unique_handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr DWORD kPipeBytes = 64 * 1024;
constexpr ULONGLONG kStopGraceMs = 2000;
// The engine's end and a stop wake the loop at once; the rest of its output comes a few lines at a
// time, progress twice a second. Each wake-up costs the engine time: at 10 ms a job took 9 % longer.
constexpr DWORD kPollMs = 100;

// The parent's end is kept out of the child.
bool MakePipe(winui::UniqueHandle& read, winui::UniqueHandle& write, bool parentReads) {
  SECURITY_ATTRIBUTES attributes = {sizeof(attributes), nullptr, TRUE};
  if (!CreatePipe(read.Out(), write.Out(), &attributes, kPipeBytes)) return false;
  return SetHandleInformation(parentReads ? read.Get() : write.Get(), HANDLE_FLAG_INHERIT, 0);
}

// Reads what a pipe holds, without waiting, as lines of UTF-8.
class LineReader {
 public:
  template <class Deliver>
  void Drain(HANDLE pipe, Deliver deliver) {
    char buffer[4096];
    DWORD available = 0;
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
      DWORD read = 0;
      if (!ReadFile(pipe, buffer, available < sizeof(buffer) ? available : sizeof(buffer), &read, nullptr) ||
          read == 0)
        return;
      m_lines.Add(buffer, read, [&](const std::string& line) { deliver(FromUtf8(line)); });
    }
  }
  template <class Deliver>
  void Flush(Deliver deliver) {
    m_lines.Finish([&](const std::string& line) { deliver(FromUtf8(line)); });
  }

 private:
  LineSplitter m_lines;
};

struct FeedThread {
  EngineFeed* feed;
  HANDLE input;  // owned: closed at the end so that the engine sees the end of its input
  std::atomic<bool> stop{false};
};

DWORD WINAPI FeedEngine(void* context) {
  auto* feeder = static_cast<FeedThread*>(context);
  std::vector<std::uint8_t> chunk;
  while (!feeder->stop.load() && feeder->feed->Next(chunk)) {
    DWORD written = 0;
    if (!WriteFile(feeder->input, chunk.data(), static_cast<DWORD>(chunk.size()), &written, nullptr) ||
        written != chunk.size())
      break;
  }
  CloseHandle(feeder->input);
  return 0;
}

// Each start is suspended until the engine is in its job, so that nothing it starts escapes the
// job either. The job and the process are owned here and closed with it.
class Win32EngineStarter : public EngineStarter {
 public:
  Win32EngineStarter(const std::wstring& program, std::wstring commandLine, STARTUPINFOEXW& startup,
                     std::uint64_t memoryLimit)
      : m_program(program), m_commandLine(std::move(commandLine)), m_startup(startup), m_memoryLimit(memoryLimit) {}
  ~Win32EngineStarter() override { CloseProcess(); }
  Win32EngineStarter(const Win32EngineStarter&) = delete;
  Win32EngineStarter& operator=(const Win32EngineStarter&) = delete;

  bool MakeJob() override {
    *m_job.Out() = MakeEngineJob(m_memoryLimit);
    return m_job.Valid();
  }
  bool StartSuspended(bool breakaway) override {
    std::wstring commandLine = m_commandLine;  // the call may write into it
    const DWORD flags = CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED |
                        EXTENDED_STARTUPINFO_PRESENT | (breakaway ? CREATE_BREAKAWAY_FROM_JOB : 0);
    if (CreateProcessW(m_program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                       &m_startup.StartupInfo, &m_process))
      return true;
    m_startError = GetLastError();
    return false;
  }
  bool AssignToJob() override { return AssignProcessToJobObject(m_job.Get(), m_process.hProcess) != FALSE; }
  void EndStarted() override {
    TerminateProcess(m_process.hProcess, 1);
    WaitForSingleObject(m_process.hProcess, INFINITE);
    CloseProcess();
  }

  const PROCESS_INFORMATION& Process() const { return m_process; }
  DWORD StartError() const { return m_startError; }

 private:
  void CloseProcess() {
    if (m_process.hThread != nullptr) CloseHandle(m_process.hThread);
    if (m_process.hProcess != nullptr) CloseHandle(m_process.hProcess);
    m_process = {};
  }

  const std::wstring& m_program;
  std::wstring m_commandLine;
  STARTUPINFOEXW& m_startup;
  std::uint64_t m_memoryLimit;
  winui::UniqueHandle m_job;
  PROCESS_INFORMATION m_process = {};
  DWORD m_startError = 0;
};

}  // namespace

ProcessEngine::ProcessEngine(std::wstring program)
    : m_program(std::move(program)), m_stop(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

ProcessEngine::~ProcessEngine() { CloseHandle(m_stop); }

EngineResult ProcessEngine::Run(const std::vector<std::wstring>& arguments, EngineListener& listener,
                                EngineFeed* feed) {
  if (GetFileAttributesW(m_program.c_str()) == INVALID_FILE_ATTRIBUTES)
    return {EngineOutcome::NotStarted, 0, L"the converter " + m_program + L" is missing", ERROR_FILE_NOT_FOUND};
  if (WaitForSingleObject(m_stop, 0) == WAIT_OBJECT_0) return {EngineOutcome::Stopped, 0, {}};

  winui::UniqueHandle inRead, inWrite, outRead, outWrite, errRead, errWrite;
  if (!MakePipe(inRead, inWrite, false) || !MakePipe(outRead, outWrite, true) || !MakePipe(errRead, errWrite, true))
    return {EngineOutcome::NotStarted, 0, L"cannot make pipes for the converter (error " + std::to_wstring(GetLastError()) + L")"};

  auto cannotPrepare = [] {
    return EngineResult{EngineOutcome::NotStarted, 0,
                        L"cannot prepare the converter's start (error " + std::to_wstring(GetLastError()) + L")"};
  };
  // The engine inherits its three pipe ends and nothing else of ours.
  HANDLE inherited[] = {inRead.Get(), outWrite.Get(), errWrite.Get()};
  SIZE_T attributeBytes = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &attributeBytes);
  std::vector<std::uint8_t> attributeStore(attributeBytes);
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeStore.data());
  if (!InitializeProcThreadAttributeList(attributes, 1, 0, &attributeBytes))
    return cannotPrepare();
  struct AttributeList {
    LPPROC_THREAD_ATTRIBUTE_LIST list;
    ~AttributeList() { DeleteProcThreadAttributeList(list); }
  } attributeList{attributes};
  if (!UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof(inherited),
                                 nullptr, nullptr))
    return cannotPrepare();

  STARTUPINFOEXW startup = {};
  startup.StartupInfo.cb = sizeof(startup);
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = inRead.Get();
  startup.StartupInfo.hStdOutput = outWrite.Get();
  startup.StartupInfo.hStdError = errWrite.Get();
  startup.lpAttributeList = attributes;
  // Lives as long as the engine runs: closing the last handle of its job ends the engine.
  Win32EngineStarter starter(m_program, BuildCommandLine(m_program, arguments), startup, m_memoryLimit.load());
  const EngineTie tie = StartTiedEngine(starter);
  if (tie == EngineTie::NotStarted)
    return {EngineOutcome::NotStarted, 0,
            L"cannot start the converter " + m_program + L" (error " + std::to_wstring(starter.StartError()) + L")",
            starter.StartError()};
  const PROCESS_INFORMATION process = starter.Process();
  const UntiedEngine untied(tie == EngineTie::Untied ? process.hProcess : nullptr);
  ResumeThread(process.hThread);
  // Only the child holds these now, so the pipes end when it does.
  inRead.Close();
  outWrite.Close();
  errWrite.Close();

  FeedThread feeder{feed, nullptr};
  winui::UniqueHandle feederThread;
  if (feed != nullptr) {
    feeder.input = inWrite.Release();
    *feederThread.Out() = CreateThread(nullptr, 0, FeedEngine, &feeder, 0, nullptr);
    if (!feederThread.Valid()) CloseHandle(feeder.input);
  }

  // One loop reads both outputs, so neither pipe fills and stalls the engine; completion is the
  // process handle, not the end of the pipes, which other processes may hold open a while.
  LineReader progress, log;
  auto onProgress = [&](const std::wstring& line) { listener.OnProgressLine(line); };
  auto onLog = [&](const std::wstring& line) { listener.OnLogLine(line); };
  bool stopping = false;
  ULONGLONG stopAt = 0;
  for (;;) {
    const HANDLE waits[] = {process.hProcess, m_stop};
    const DWORD woke = WaitForMultipleObjects(stopping ? 1 : 2, waits, FALSE, kPollMs);
    progress.Drain(outRead.Get(), onProgress);
    log.Drain(errRead.Get(), onLog);
    if (woke == WAIT_OBJECT_0) break;
    if (!stopping && woke == WAIT_OBJECT_0 + 1) {
      stopping = true;
      stopAt = GetTickCount64();
      if (feed != nullptr) {
        feeder.stop.store(true);
      } else {
        DWORD written = 0;
        WriteFile(inWrite.Get(), "q", 1, &written, nullptr);
      }
    }
    if (stopping && (m_atOnce.load() || GetTickCount64() - stopAt >= kStopGraceMs)) {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, INFINITE);
    }
  }
  progress.Drain(outRead.Get(), onProgress);
  log.Drain(errRead.Get(), onLog);
  progress.Flush(onProgress);
  log.Flush(onLog);

  if (feederThread.Valid()) {
    // A write into a pipe that nobody reads any more must not hold the job.
    feeder.stop.store(true);
    if (WaitForSingleObject(feederThread.Get(), 1000) == WAIT_TIMEOUT) CancelSynchronousIo(feederThread.Get());
    WaitForSingleObject(feederThread.Get(), INFINITE);
  }

  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  if (stopping) return {EngineOutcome::Stopped, exitCode, {}};
  return {exitCode == 0 ? EngineOutcome::Finished : EngineOutcome::Failed, exitCode, {}};
}
