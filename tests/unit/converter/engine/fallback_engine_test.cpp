/*
 * Checks when a FallbackEngine hands a run from its preferred engine to the other one. Counting
 * engines record the arguments they get, a message sink records what the user is told, and a
 * refused flag outside the engines carries the decision from one job to the next.
 */
#include "converter/engine/fallback_engine.h"

#include <gtest/gtest.h>

namespace {

class CountedEngine : public Engine {
 public:
  explicit CountedEngine(EngineResult result) : m_result(std::move(result)) {}
  EngineResult Run(const std::vector<std::wstring>& arguments, EngineListener&, EngineFeed*) override {
    runs.push_back(arguments);
    return m_result;
  }
  // Stop and EndAtOnce share one counter, so stops tells that the engine was reached but not by
  // which call.
  void Stop() override { ++stops; }
  void LimitMemory(std::uint64_t) override {}
  void EndAtOnce() override { ++stops; }

  std::vector<std::vector<std::wstring>> runs;
  int stops = 0;

 private:
  EngineResult m_result;
};

class NoListener : public EngineListener {
 public:
  void OnProgressLine(const std::wstring&) override {}
  void OnLogLine(const std::wstring&) override {}
};

class Lines : public MessageSink {
 public:
  void Add(const std::wstring& text) override { texts.push_back(text); }
  std::vector<std::wstring> texts;
};

const std::vector<std::wstring> kJob = {L"-i", L"file:in.wav", L"file:out.tmp"};

TEST(FallbackEngine, APreferredEngineThatCannotStartGivesWayOnceForTheRestOfTheProcess) {
  // The fourth value is the system's error number, and the message expected below quotes it.
  CountedEngine x64({EngineOutcome::NotStarted, 0, L"cannot start the converter (error 193)", 193});
  CountedEngine x86({EngineOutcome::Finished, 0, {}});
  // Both FallbackEngine objects take this same flag. It is how laterJob knows of the refusal met
  // by firstJob, and it has to outlive both.
  PreferredEngineRefused refused{false};
  NoListener listener;
  Lines first, later;
  FallbackEngine firstJob(x64, L"ffmpeg-x64.exe", x86, L"ffmpeg.exe", refused, first);
  EXPECT_EQ(firstJob.Run(kJob, listener, nullptr).outcome, EngineOutcome::Finished);
  EXPECT_EQ(x86.runs, std::vector<std::vector<std::wstring>>{kJob}) << "the same run goes to the other engine";
  EXPECT_EQ(first.texts,
            std::vector<std::wstring>{L"ffmpeg-x64.exe cannot be started (error 193); converting with ffmpeg.exe instead."});
  // A later job of the process, with an engine pair of its own, does not try again nor say it again.
  FallbackEngine laterJob(x64, L"ffmpeg-x64.exe", x86, L"ffmpeg.exe", refused, later);
  laterJob.Run(kJob, listener, nullptr);
  laterJob.Run(kJob, listener, nullptr);
  EXPECT_EQ(x64.runs.size(), 1u);
  // One run from firstJob and two from laterJob make three, while x64 stays at its single failed
  // attempt.
  EXPECT_EQ(x86.runs.size(), 3u);
  EXPECT_TRUE(later.texts.empty());
  laterJob.Stop();
  EXPECT_EQ(x86.stops, 1) << "a stop reaches the engine that runs";
}

TEST(FallbackEngine, AnEngineThatRanKeepsItsOutcomeAndItsPlace) {
  // The third result is NotStarted too but carries no error number, so the outcome alone does not
  // cause a switch. Failed and Stopped mean the engine did run, and a second engine must not
  // repeat the job.
  for (const EngineResult& ran : {EngineResult{EngineOutcome::Failed, 1, {}}, EngineResult{EngineOutcome::Stopped, 0, {}},
                                 EngineResult{EngineOutcome::NotStarted, 0, L"cannot make pipes for the converter"}}) {
    CountedEngine x64(ran);
    CountedEngine x86({EngineOutcome::Finished, 0, {}});
    PreferredEngineRefused refused{false};
    NoListener listener;
    Lines lines;
    FallbackEngine engine(x64, L"ffmpeg-x64.exe", x86, L"ffmpeg.exe", refused, lines);
    EXPECT_EQ(engine.Run(kJob, listener, nullptr).outcome, ran.outcome);
    EXPECT_TRUE(x86.runs.empty());
    EXPECT_FALSE(refused.load());
    EXPECT_TRUE(lines.texts.empty());
  }
}

}  // namespace
