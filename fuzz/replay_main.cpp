// Runs every target over its corpus, one test per target, without fuzzing: each input that once
// found a fault must pass its target's properties for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/replay_failure.h"

// The target list is included twice, with FUZZ_TARGET defined differently each time: here an entry
// declares its function, in main it registers it as a test. An entry therefore needs a function
// with C linkage named FuzzTarget_ plus the entry's name, or the program does not link.
#define FUZZ_TARGET(name) extern "C" int FuzzTarget_##name(const std::uint8_t* data, std::size_t size);
#include "replay_targets.inc"
#undef FUZZ_TARGET

namespace {

using Target = int (*)(const std::uint8_t*, std::size_t);

std::vector<std::filesystem::path> CorpusFiles(const std::string& target) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path folder = std::filesystem::path(FUZZ_CORPUS_DIR) / target;
  // Iterating over a missing folder would throw; an empty list lets Replay fail with the target's
  // name instead.
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  // The order of a directory iterator is unspecified; sorting makes runs report failures in the
  // same order.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::uint8_t> Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Replay(const std::string& target, Target run) {
  const auto files = CorpusFiles(target);
  ASSERT_FALSE(files.empty()) << "no corpus for " << target;
  for (const auto& file : files) {
    const std::vector<std::uint8_t> bytes = Contents(file);
    // The catch sits inside the loop, so a broken property ends only its own file and the later
    // ones still run.
    try {
      run(bytes.data(), bytes.size());
    } catch (const ReplayFailure& failure) {
      ADD_FAILURE() << file.filename().string() << ": " << failure.what();
    }
  }
}

// The lambda keeps the bare pointer until the test is created, so name must outlive RUN_ALL_TESTS,
// as the literals from main do. GoogleTest takes the fixture type from the lambda's return type,
// which must be the same for all tests of one suite.
void RegisterTarget(const char* name, Target run) {
  testing::RegisterTest("FuzzCorpus", name, nullptr, nullptr, __FILE__, __LINE__,
                        [name, run]() -> testing::Test* {
                          struct Case : testing::Test {
                            Case(std::string n, Target r) : name(std::move(n)), run(r) {}
                            void TestBody() override { Replay(name, run); }
                            std::string name;
                            Target run;
                          };
                          return new Case(name, run);
                        });
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
// Registration has to come before RUN_ALL_TESTS.
#define FUZZ_TARGET(name) RegisterTarget(#name, &FuzzTarget_##name);
#include "replay_targets.inc"
#undef FUZZ_TARGET
  return RUN_ALL_TESTS();
}
