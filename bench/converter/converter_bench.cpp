// A conversion through OrvinaDLL.dll against ffmpeg.exe run directly with the same arguments,
// while this thread plays the window's 50 ms timer (progress and message polling); then the same
// conversion through the shipped Orvina window, with its thread's processor time per timer tick.
#include "engine_run.h"
#include "orvina/window/resource.h"
#include "tests/e2e/driver/app_process.h"
#include "tests/e2e/driver/case_folder.h"
#include "tests/e2e/driver/media_files.h"
#include "tests/e2e/driver/orvina_library.h"
#include "tests/e2e/driver/window.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRounds = 3;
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

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct TimerFigures {
  int ticks = 0;
  double busySeconds = 0;  // wall time inside the ticks
  double maxTickSeconds = 0;
  double cpuSeconds = 0;  // this thread's processor time over the whole run
};

double ThroughLibrary(e2e::OrvinaLibrary& dll, const std::string& input, const std::string& output, TimerFigures& timer) {
  const e2e::MediaRequest request{input, output, "8000"};
  MediaConversionParam record = request.Record();
  std::atomic<bool> done{false};
  const double cpuStart = ThreadCpuSeconds();
  const double start = Now();
  std::thread job([&] {
    dll.MediaConversion(&record);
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
    ++timer.ticks;
    timer.busySeconds += tick;
    timer.maxTickSeconds = std::max(timer.maxTickSeconds, tick);
  }
  job.join();
  const double took = Now() - start;
  timer.cpuSeconds += ThreadCpuSeconds() - cpuStart;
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
  HWND box = app.WaitForOwnedDialog(window, kCaption, 600000);
  const WindowFigures figures{Now() - start, ThreadCpuSeconds(thread) - cpuStart};
  CloseHandle(thread);
  if (box == nullptr || cpuStart < 0) return std::nullopt;
  e2e::Click(box, IDOK);
  return figures;
}

// The same job with the engine shipped before, a 2018 snapshot build, measured on the build machine.
constexpr double kEarlierEngineSeconds = 3.6;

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
  for (int round = 0; round < kRounds; ++round) {
    // Alternate which goes first, so neither always meets a warm cache.
    if (round % 2 == 0) {
      library.push_back(ThroughLibrary(dll, Ansi(input), Ansi(viaLibrary), timer));
      directly.push_back(RunEngineDirectly(dist + L"\\ffmpeg.exe", input, direct));
    } else {
      directly.push_back(RunEngineDirectly(dist + L"\\ffmpeg.exe", input, direct));
      library.push_back(ThroughLibrary(dll, Ansi(input), Ansi(viaLibrary), timer));
    }
  }
  const double viaDll = Median(library), plain = Median(directly);
  std::printf("20 min WAV (22.05 kHz mono) to MP3 at 8000 Hz, median of %d rounds\n", kRounds);
  std::printf("  through OrvinaDLL.dll        %7.3f s\n", viaDll);
  std::printf("  ffmpeg.exe directly          %7.3f s\n", plain);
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
  DeleteFileW(input.c_str());
  DeleteFileW(viaLibrary.c_str());
  DeleteFileW(direct.c_str());
  RemoveDirectoryW(folder.c_str());
  return 0;
}
