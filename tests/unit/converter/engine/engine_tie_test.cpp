/*
 * Checks the order in which StartTiedEngine makes a job, starts the engine and assigns it, and
 * which tie it reports. Each case scripts the system's answers. A ScriptedStarter hands them out
 * one by one and notes every call, so a case pins both the result and the exact path to it.
 */
#include "converter/engine/engine_tie.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Answers each step from a script of what the system allows, and records the steps taken.
class ScriptedStarter : public EngineStarter {
 public:
  ScriptedStarter(bool job, std::deque<bool> starts, std::deque<bool> assigns)
      : m_job(job), m_starts(std::move(starts)), m_assigns(std::move(assigns)) {}
  bool MakeJob() override {
    steps.push_back("MakeJob");
    return m_job;
  }
  // Both kinds of start draw from the one m_starts queue, so a case lists their answers in the
  // order of the calls, whichever kind each call is.
  bool StartSuspended(bool breakaway) override {
    steps.push_back(breakaway ? "StartBreakingAway" : "Start");
    return Next(m_starts);
  }
  bool AssignToJob() override {
    steps.push_back("Assign");
    return Next(m_assigns);
  }
  void EndStarted() override { steps.push_back("EndStarted"); }
  std::vector<std::string> steps;

 private:
  static bool Next(std::deque<bool>& answers) {
    // An unscripted call fails the test and answers false, because front() on an empty deque is
    // undefined.
    if (answers.empty()) {
      ADD_FAILURE() << "a step the case did not expect";
      return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  bool m_job;
  std::deque<bool> m_starts, m_assigns;
};

// An answer that is never used shows up only through steps, which then lacks the call that would
// have taken it.
struct TieCase {
  const char* name;
  bool job;
  std::deque<bool> starts, assigns;
  EngineTie tie;
  std::vector<std::string> steps;
};

class StartingTheEngine : public ::testing::TestWithParam<TieCase> {};

TEST_P(StartingTheEngine, TiesItWhereverTheSystemAllows) {
  const TieCase& c = GetParam();
  ScriptedStarter starter(c.job, c.starts, c.assigns);
  EXPECT_EQ(StartTiedEngine(starter), c.tie);
  EXPECT_EQ(starter.steps, c.steps);
}

// In InAJobThatAllowsNoBreakaway the starts {true, false, true} are the plain start, the refused
// breakaway and a last plain start. No Assign follows that one, so the engine runs Untied.
// EndStarted comes before any second start, so the first engine does not stay behind.
INSTANTIATE_TEST_SUITE_P(
    Systems, StartingTheEngine,
    ::testing::Values(
        TieCase{"Assigned", true, {true}, {true}, EngineTie::InJob, {"MakeJob", "Start", "Assign"}},
        TieCase{"InAJobWithoutNestingButBreakawayAllowed",
                true,
                {true, true},
                {false, true},
                EngineTie::InJob,
                {"MakeJob", "Start", "Assign", "EndStarted", "StartBreakingAway", "Assign"}},
        TieCase{"InAJobThatAllowsNoBreakaway",
                true,
                {true, false, true},
                {false},
                EngineTie::Untied,
                {"MakeJob", "Start", "Assign", "EndStarted", "StartBreakingAway", "Start"}},
        TieCase{"AssignmentRefusedTwice",
                true,
                {true, true},
                {false, false},
                EngineTie::Untied,
                {"MakeJob", "Start", "Assign", "EndStarted", "StartBreakingAway", "Assign"}},
        TieCase{"NoJobObject", false, {true}, {}, EngineTie::Untied, {"MakeJob", "Start"}},
        TieCase{"EngineCannotStart", true, {false}, {}, EngineTie::NotStarted, {"MakeJob", "Start"}},
        TieCase{"NoSecondStart",
                true,
                {true, false, false},
                {false},
                EngineTie::NotStarted,
                {"MakeJob", "Start", "Assign", "EndStarted", "StartBreakingAway", "Start"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
