// Times the plan of a press on Convert for a camera folder of 10,000, 50,000 and 200,000 pictures
// in a file system in memory: the folder read, the Explorer order and the check that no output is
// an input or another output. Prints the time per file at each size and how it grows.
#include <chrono>
#include <algorithm>
#include <cstdio>
#include <string>

#include "doubles/files/fake_file_system.h"
#include "orvina/batch/batch_plan.h"
#include "orvina/rules/modes.h"

namespace {

constexpr int kRuns = 3;

// The best of a few runs, in seconds; nothing when the plan is not the one expected.
double PlanSeconds(std::size_t files) {
  FakeFileSystem fileSystem;
  for (std::size_t i = 1; i <= files; ++i) {
    const std::wstring number = std::to_wstring(i);
    fileSystem.Add(L"C:\\DCIM\\IMG_" + std::wstring(6 - std::min<std::size_t>(6, number.size()), L'0') + number + L".JPG");
  }
  fileSystem.AddFolder(L"C:\\Small");
  const CdromToc noDisc = {};
  double best = 0;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const BatchPlan plan = PlanBatch(L"C:\\DCIM", L"C:\\Small\\*-small.jpg", kModeImage, fileSystem, noDisc);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!plan.refusal.empty() || plan.files.size() != files) {
      std::printf("the plan of %zu files is not the batch expected\n", files);
      return -1;
    }
    if (run == 0 || seconds < best) best = seconds;
  }
  return best;
}

}  // namespace

int main() {
  std::printf("Planning a camera folder (Image mode, best of %d runs)\n", kRuns);
  double first = 0;
  for (const std::size_t files : {10000u, 50000u, 200000u}) {
    const double seconds = PlanSeconds(files);
    if (seconds < 0) return 1;
    const double perFile = seconds / static_cast<double>(files) * 1e6;
    if (first == 0) first = perFile;
    std::printf("%7zu files: %8.1f ms, %6.2f us per file, %4.2fx the time per file at 10,000\n", files,
                seconds * 1e3, perFile, perFile / first);
  }
  return 0;
}
