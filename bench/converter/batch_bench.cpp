// Twenty one-minute WAV files converted as one batch through the shipped Orvina window, against
// twenty single runs of the engine the library starts, on the same files: what the batch adds to
// each file's work.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine_run.h"
#include "orvina/window/resource.h"
#include "tests/e2e/driver/app_process.h"
#include "tests/e2e/driver/case_folder.h"
#include "tests/e2e/driver/engines.h"
#include "tests/e2e/driver/media_files.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window.h"

namespace {

constexpr int kFiles = 20;
constexpr int kRounds = 5;
constexpr wchar_t kCaption[] = L"PMP Orvina Tool";

std::wstring SongName(int number) { return L"Song " + std::to_wstring(number) + L".wav"; }

void WriteBytes(const std::wstring& path, const e2e::Bytes& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

struct WindowRun {
  double seconds;  // from the press on Convert to the batch's end message
  std::wstring engine;  // the engine file the library started, as the process list shows it
};

// Negative seconds when the window could not be driven.
WindowRun ThroughWindow(const std::wstring& dist, const std::wstring& folder, const std::wstring& outputs) {
  e2e::AppProcess app;
  if (!app.Start(dist + L"\\Orvina.exe", folder)) return {-1, {}};
  HWND window = app.WaitForDialog(kCaption);
  if (window == nullptr) return {-1, {}};
  e2e::Click(window, IDC_MEDIA_MODE);
  e2e::Click(window, IDC_RATE_8K);
  e2e::SetItemText(window, IDC_INPUT_PATH, folder + L"\\in");
  e2e::SetItemText(window, IDC_OUTPUT_PATH, outputs + L"\\*.mp3");
  std::wstring engine;
  HWND box = nullptr;
  const double start = Now();
  e2e::PostClick(window, IDC_CONVERT);
  // The end box is the only dialog the window owns in a batch of new files, so a look needs no
  // caption and asks the program nothing: it can come often without slowing what it measures.
  e2e::WaitFor(
      [&] {
        if (engine.empty()) {
          const auto engines = e2e::EnginesOf(app.Pid());
          if (!engines.empty()) engine = engines.front().file;
        }
        const auto owned = e2e::OwnedDialogs(window);
        if (!owned.empty()) box = owned.front();
        return box != nullptr;
      },
      600000, [&] { return app.Running(); }, 5);
  const double took = Now() - start;
  if (box == nullptr || e2e::Text(box) != kCaption) return {-1, {}};
  e2e::Click(box, IDOK);
  PostMessageW(window, WM_CLOSE, 0, 0);
  app.WaitForExit();
  return {took, engine};
}

// The twenty files one after another, each a run of the engine of its own; negative when it could not start.
double SingleRuns(const std::wstring& engine, const std::wstring& folder) {
  double total = 0;
  for (int n = 1; n <= kFiles; ++n) {
    const std::wstring name = SongName(n);
    const double took = RunEngineDirectly(engine, folder + L"\\in\\" + name,
                                          folder + L"\\direct\\" + name.substr(0, name.size() - 4) + L".mp3");
    if (took < 0) return -1;
    total += took;
  }
  return total;
}

void RemoveFolder(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do DeleteFileW((path + L"\\" + found.cFileName).c_str());
    while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(path.c_str());
}

}  // namespace

int main() {
  const std::wstring dist = e2e::DistDir();
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"batch_bench";
  for (const wchar_t* sub : {L"", L"\\in", L"\\direct"}) CreateDirectoryW((folder + sub).c_str(), nullptr);
  // The same one-minute tone in each file, 22.05 kHz mono as the library's other benchmark uses.
  const e2e::Bytes wav = e2e::SineWav(60.0, 22050, 1);
  for (int n = 1; n <= kFiles; ++n) WriteBytes(folder + L"\\in\\" + SongName(n), wav);

  // Rounds alternate which goes first, as this machine's speed drifts from one minute to the next;
  // the first round's batch tells which engine the single runs are to be of.
  std::vector<double> batches, singles, ratios, ownPerFile;
  std::wstring engine;
  for (int round = 0; round < kRounds; ++round) {
    const std::wstring outputs = folder + L"\\batch" + std::to_wstring(round);
    CreateDirectoryW(outputs.c_str(), nullptr);
    WindowRun batch{};
    double single = 0;
    if (round % 2 == 0) {
      batch = ThroughWindow(dist, folder, outputs);
      if (engine.empty()) engine = batch.engine;
      single = SingleRuns(dist + L"\\" + engine, folder);
    } else {
      single = SingleRuns(dist + L"\\" + engine, folder);
      batch = ThroughWindow(dist, folder, outputs);
    }
    RemoveFolder(outputs);
    if (batch.seconds < 0 || engine.empty()) {
      std::printf("could not drive Orvina.exe from E2E_DIST_DIR\n");
      return 1;
    }
    if (single < 0) {
      std::printf("%ls could not be started from E2E_DIST_DIR\n", engine.c_str());
      return 1;
    }
    batches.push_back(batch.seconds);
    singles.push_back(single);
    ratios.push_back(batch.seconds / single);
    ownPerFile.push_back((batch.seconds - single) / kFiles);
  }
  const double batch = Median(batches), single = Median(singles);
  std::printf("%d one-minute WAV files (22.05 kHz mono) to MP3 at 8000 Hz, median of %d rounds\n", kFiles, kRounds);
  std::printf("  as one batch through the window  %7.3f s, Convert to the end message\n", batch);
  std::printf("  engine the library started       %ls\n", engine.c_str());
  std::printf("  %d single runs of that engine    %7.3f s\n", kFiles, single);
  std::printf("  ratio batch / single runs        %7.3f (goal: at most 1.10; each round's: ", Median(ratios));
  for (std::size_t i = 0; i < ratios.size(); ++i) std::printf("%s%.3f", i == 0 ? "" : ", ", ratios[i]);
  std::printf(")\n");
  std::printf("  batch's own time per file        %7.1f ms\n", Median(ownPerFile) * 1000.0);

  RemoveFolder(folder + L"\\in");
  RemoveFolder(folder + L"\\direct");
  RemoveDirectoryW(folder.c_str());
  return 0;
}
