// A conversion through OrvinaDLL.dll against ffmpeg.exe run directly with the same arguments,
// while this thread plays the window's 50 ms timer (progress and message polling); then the same
// conversion through the shipped Orvina window, with its thread's processor time per timer tick.
#include "engine_run.h"
#include "orvina/window/resource.h"
#include "tests/e2e/driver/app_process.h"
#include "tests/e2e/driver/case_folder.h"
#include "tests/e2e/driver/engines.h"
#include "tests/e2e/driver/media_files.h"
#include "tests/e2e/driver/orvina_library.h"
#include "tests/e2e/driver/window.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRounds = 5;
constexpr DWORD kTimerMs = 50;

double ThreadCpuSeconds(HANDLE thread = GetCurrentThread()) {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(thread, &created, &exited, &kernel, &user)) return -1;
  auto seconds = [](const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

std::string Ansi(const std::wstring& text) {
  std::string narrow(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr)), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, narrow.data(), static_cast<int>(narrow.size()), nullptr, nullptr);
  narrow.pop_back();
  return narrow;
}

struct TimerFigures {
  int ticks = 0;
  double busySeconds = 0;  // wall time inside the ticks
  double maxTickSeconds = 0;
  double cpuSeconds = 0;  // this thread's processor time over the whole run
  std::vector<double> engineSeconds;  // as the library's "Done in" lines give them
};

double ThroughLibrary(e2e::OrvinaLibrary& dll, const std::string& input, const std::string& output, TimerFigures& timer,
                      std::wstring& engine) {
  const e2e::MediaRequest request{input, output, "8000"};
  MediaConversionParam record = request.Record();
  std::atomic<bool> done{false};
  const double cpuStart = ThreadCpuSeconds();
  // The call's own time, taken on its thread: the timer's thread sees the end only at its next tick.
  double took = 0;
  std::thread job([&] {
    const double start = Now();
    dll.MediaConversion(&record);
    took = Now() - start;
    done = true;
  });
  InfoLink* cursor = nullptr;
  std::size_t shown = 0;
  while (!done) {
    Sleep(kTimerMs);
    const double tickStart = Now();
    volatile int progress = dll.Get_Progress();
    (void)progress;
    // The window's message walk: from the last node shown to the tail.
    InfoLink* head = dll.Get_Info_Head();
    InfoLink* tail = dll.Get_Info_Tail();
    if (head != nullptr && tail != nullptr) {
      if (cursor == nullptr) {
        cursor = head;
        ++shown;
      }
      while (cursor != tail && cursor->next != nullptr) {
        cursor = cursor->next;
        ++shown;
      }
    }
    const double tick = Now() - tickStart;
    // Outside the tick's own time: the window does not look for it.
    if (engine.empty()) {
      const auto engines = e2e::EnginesOf(GetCurrentProcessId());
      if (!engines.empty()) engine = engines.front().file;
    }
    ++timer.ticks;
    timer.busySeconds += tick;
    timer.maxTickSeconds = std::max(timer.maxTickSeconds, tick);
  }
  job.join();
  timer.cpuSeconds += ThreadCpuSeconds() - cpuStart;
  // The library's own count of the engine's run, from its start to its end.
  for (const std::string& line : dll.Messages())
    if (line.rfind("Done in ", 0) == 0) timer.engineSeconds.push_back(std::atof(line.c_str() + 8));
  dll.KillInfoLink();
  return took;
}

struct WindowFigures {
  double seconds;  // from Convert to the end message
  double cpuSeconds;  // of the window's thread over that time
};

std::optional<WindowFigures> ThroughWindow(const std::wstring& dist, const std::wstring& folder,
                                           const std::wstring& input, const std::wstring& output) {
  const wchar_t kCaption[] = L"PMP Orvina Tool";
  e2e::AppProcess app;
  if (!app.Start(dist + L"\\Orvina.exe", folder)) return std::nullopt;
  HWND window = app.WaitForDialog(kCaption);
  if (window == nullptr) return std::nullopt;
  e2e::Click(window, IDC_MEDIA_MODE);
  e2e::Click(window, IDC_RATE_8K);
  e2e::SetItemText(window, IDC_INPUT_PATH, input);
  e2e::SetItemText(window, IDC_OUTPUT_PATH, output);
  HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, GetWindowThreadProcessId(window, nullptr));
  if (thread == nullptr) return std::nullopt;
  const double cpuStart = ThreadCpuSeconds(thread);
  const double start = Now();
  e2e::PostClick(window, IDC_CONVERT);
  // A tenth of a second apart, so that looking costs the program under measure little.
  HWND box = app.WaitForOwnedDialog(window, kCaption, 600000, 100);
  const WindowFigures figures{Now() - start, ThreadCpuSeconds(thread) - cpuStart};
  CloseHandle(thread);
  if (box == nullptr || cpuStart < 0) return std::nullopt;
  e2e::Click(box, IDOK);
  return figures;
}

// The same job with the engine shipped before, a 2018 snapshot build, measured on the build machine.
constexpr double kEarlierEngineSeconds = 3.6;

std::wstring EngineFile(const std::wstring& started) { return started.empty() ? L"ffmpeg.exe" : started; }

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The engine the x86 programs run on this 64-bit Windows against the x86-64 engine, both run
// directly on the same job. x86Engine is what the x86 library started (empty for the x86-64
// build's bench, which finds the x86 programs' folder above its own).
void CompareWithTheX64Engine(const std::wstring& dist, const std::wstring& x86Engine, const std::wstring& input,
                             const std::wstring& output) {
  const bool x86Build = Exists(dist + L"\\ffmpeg-x64.exe");
  const std::wstring x86Folder = x86Build ? dist : dist + L"\\..";
  const std::wstring x64Engine = x86Build ? dist + L"\\ffmpeg-x64.exe" : dist + L"\\ffmpeg.exe";
  // The x86 library starts ffmpeg-x64.exe on x64 Windows when it is there, as the x86 build's run shows.
  const std::wstring ran = x86Build                                    ? EngineFile(x86Engine)
                           : Exists(x86Folder + L"\\ffmpeg-x64.exe") ? L"ffmpeg-x64.exe"
                                                                      : L"ffmpeg.exe";
  if (!Exists(x86Folder + L"\\" + ran)) {
    std::printf("  the x86 programs' engine     (no x86 programs beside this build)\n");
    return;
  }
  std::vector<double> x86Programs, x64, x86Alone;
  for (int round = 0; round < kRounds; ++round) {
    x86Programs.push_back(RunEngineDirectly(x86Folder + L"\\" + ran, input, output));
    x64.push_back(RunEngineDirectly(x64Engine, input, output));
    if (x86Build) x86Alone.push_back(RunEngineDirectly(dist + L"\\ffmpeg.exe", input, output));
  }
  const double programs = Median(x86Programs), sixtyFour = Median(x64);
  std::printf("  the x86 programs' engine     %ls (on this 64-bit Windows)\n", ran.c_str());
  std::printf("  that engine directly         %7.3f s\n", programs);
  std::printf("  the x86-64 engine directly   %7.3f s\n", sixtyFour);
  std::printf("  ratio x86 programs' / x86-64 %7.3f (goal: at most 1.10)\n", sixtyFour > 0 ? programs / sixtyFour : 0.0);
  if (x86Build)
    std::printf("  x86 ffmpeg.exe directly      %7.3f s (for 32-bit Windows)\n", Median(x86Alone));
}

}  // namespace

int main() {
  const std::wstring dist = e2e::DistDir();
  e2e::OrvinaLibrary dll(dist + L"\\OrvinaDLL.dll");
  if (!dll.Loaded()) {
    std::printf("OrvinaDLL.dll not found in E2E_DIST_DIR\n");
    return 1;
  }
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"converter_bench";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring input = folder + L"\\input.wav";
  const std::wstring viaLibrary = folder + L"\\library.mp3";
  const std::wstring direct = folder + L"\\direct.mp3";
  {
    // 20 minutes of 22.05 kHz mono: a few seconds of work for the engine.
    const auto wav = e2e::SineWav(1200.0, 22050, 1);
    HANDLE file = CreateFileW(input.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, wav.data(), static_cast<DWORD>(wav.size()), &written, nullptr);
    CloseHandle(file);
  }

  std::vector<double> library, directly;
  TimerFigures timer;
  std::wstring started;
  for (int round = 0; round < kRounds; ++round) {
    // Alternate which goes first, so neither always meets a warm cache.
    if (round % 2 == 0) {
      library.push_back(ThroughLibrary(dll, Ansi(input), Ansi(viaLibrary), timer, started));
      directly.push_back(RunEngineDirectly(dist + L"\\" + EngineFile(started), input, direct));
    } else {
      directly.push_back(RunEngineDirectly(dist + L"\\" + EngineFile(started), input, direct));
      library.push_back(ThroughLibrary(dll, Ansi(input), Ansi(viaLibrary), timer, started));
    }
  }
  const double viaDll = Median(library), plain = Median(directly);
  std::printf("20 min WAV (22.05 kHz mono) to MP3 at 8000 Hz, median of %d rounds\n", kRounds);
  std::printf("  through OrvinaDLL.dll        %7.3f s\n", viaDll);
  std::printf("  engine the library started   %ls\n", started.empty() ? L"(none seen)" : started.c_str());
  std::printf("  its run as the library counts %6.1f s (its \"Done in\" line)\n",
              timer.engineSeconds.empty() ? 0.0 : Median(timer.engineSeconds));
  std::printf("  that engine directly         %7.3f s\n", plain);
  std::printf("  ratio library / direct       %7.3f (goal: at most 1.05)\n", plain > 0 ? viaDll / plain : 0.0);
  std::printf("  earlier engine, directly     %7.3f s (the 2018 build it replaced, on the build machine)\n",
              kEarlierEngineSeconds);
  std::printf("  timer ticks during the runs  %7d\n", timer.ticks);
  std::printf("  polling time per tick        %7.1f us mean, %.1f us max\n",
              timer.ticks ? timer.busySeconds / timer.ticks * 1e6 : 0.0, timer.maxTickSeconds * 1e6);
  std::printf("  polling thread CPU per tick  %7.1f us\n", timer.ticks ? timer.cpuSeconds / timer.ticks * 1e6 : 0.0);

  const auto shown = ThroughWindow(dist, folder, input, viaLibrary);
  if (!shown) {
    std::printf("  through the Orvina window    (could not drive Orvina.exe)\n");
  } else {
    const double ticks = shown->seconds / (kTimerMs / 1000.0);
    std::printf("  through the Orvina window    %7.3f s, Convert to the end message\n", shown->seconds);
    std::printf("  window thread CPU per tick   %7.1f us (%.0f ticks of %lu ms)\n", shown->cpuSeconds / ticks * 1e6,
                ticks, kTimerMs);
  }
  CompareWithTheX64Engine(dist, started, input, direct);
  DeleteFileW(input.c_str());
  DeleteFileW(viaLibrary.c_str());
  DeleteFileW(direct.c_str());
  RemoveDirectoryW(folder.c_str());
  return 0;
}
