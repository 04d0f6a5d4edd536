/*
 * Checks how RunConversionCall turns a job into a return code: 0 when it returns true, 1 when it
 * fails, throws or is refused. The engine, files and clock are stubs, since the jobs here are
 * lambdas that use none of them. Calls that share one JobControl compete for it, so a call made
 * inside another's job stands for a second conversion, without threads.
 */
#include "converter/job/conversion_call.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class CallEngine : public Engine {
 public:
  EngineResult Run(const std::vector<std::wstring>&, EngineListener&, EngineFeed*) override { return {}; }
  void Stop() override {}
  void LimitMemory(std::uint64_t) override {}
  void EndAtOnce() override {}
};

class CallFiles : public OutputFiles {
 public:
  bool SameFile(const std::wstring&, const std::wstring&) override { return false; }
  Reserved ReserveTemporary(const std::wstring&) override { return {{}, 5}; }
  std::uint32_t Replace(const std::wstring&, const std::wstring&) override { return 5; }
  OutputPlace PlaceOf(const std::wstring&) override { return {}; }
  void Remove(const std::wstring&) override {}
  FileEndsRead ReadEnds(const std::wstring&, std::size_t) override { return {std::nullopt, 2}; }
};

class CallClock : public Clock {
 public:
  double Seconds() override { return 0; }
};

class CallMessages : public MessageSink {
 public:
  void Add(const std::wstring& text) override { texts.push_back(text); }
  std::vector<std::wstring> texts;
};

// Members are initialised in declaration order, so the services come after the objects they are
// built from.
struct Call {
  CallEngine engine;
  CallFiles files;
  CallClock clock;
  CallMessages messages;
  Progress progress;
  JobServices services{engine, files, clock, messages, progress};
};

const int kRecord = 0;

TEST(ConversionCall, RefusesAMissingRecordAndASecondJobWithTheirMessages) {
  JobControl jobs;
  Call first, second, missing;
  bool secondRan = false, missingRan = false;
  first.progress.Raise(40);
  const int result = RunConversionCall(JobKind::Media, &kRecord, jobs, first.services, [&](JobServices&) {
    EXPECT_EQ(first.progress.Percent(), 0) << "a job starts from 0";
    second.progress.Raise(30);
    EXPECT_EQ(RunConversionCall(JobKind::Cd, &kRecord, jobs, second.services, [&](JobServices&) {
                return secondRan = true;
              }),
              1);
    EXPECT_EQ(second.progress.Percent(), 30) << "a refused call leaves the percent alone";
    first.progress.Raise(60);
    return true;
  });
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(secondRan);
  EXPECT_EQ(second.messages.texts, std::vector<std::wstring>{L"Failed: another conversion is running."});
  EXPECT_TRUE(first.messages.texts.empty());
  // The job returned true at 60 and the percent stays there: reaching 100 is left to the job, not
  // the call.
  EXPECT_EQ(first.progress.Percent(), 60);

  // The first call is over, so a null record is the one reason left to refuse.
  EXPECT_EQ(RunConversionCall(JobKind::Image, nullptr, jobs, missing.services, [&](JobServices&) {
              return missingRan = true;
            }),
            1);
  EXPECT_FALSE(missingRan);
  EXPECT_EQ(missing.messages.texts, std::vector<std::wstring>{L"Failed: no conversion record was given."});
}

TEST(ConversionCall, AFailedOrThrowingJobFailsTheCallAndFreesTheLibraryForTheNext) {
  JobControl jobs;
  Call call;
  // A body that only throws would deduce void, hence the spelled-out bool.
  EXPECT_EQ(RunConversionCall(JobKind::Media, &kRecord, jobs, call.services, [](JobServices&) -> bool {
              throw std::runtime_error("out of memory");
            }),
            1);
  // A refusal would return 1 as well; the empty message list and the 0 that follows show that the
  // throw freed the library.
  EXPECT_EQ(RunConversionCall(JobKind::Cd, &kRecord, jobs, call.services, [](JobServices&) { return false; }), 1);
  EXPECT_EQ(RunConversionCall(JobKind::Image, &kRecord, jobs, call.services, [](JobServices&) { return true; }), 0);
  EXPECT_TRUE(call.messages.texts.empty());
}

}  // namespace
