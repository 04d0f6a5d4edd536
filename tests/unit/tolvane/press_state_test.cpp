#include "tolvane/press/press_state.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "fake_isp_view.h"
#include "tests/unit/winui/fake_power_requests.h"
#include "tests/unit/winui/fake_taskbar_progress.h"

namespace {

constexpr auto kDone = [] { return PressOutcome::Done; };

// The full set that must be disabled during a press, compared for equality, so a control added to
// or dropped from it has to change here too.
const std::set<int> kPressControls = {IDC_ISP,  IDC_VERSION_CHECK, IDC_CHIP721, IDC_CHIP726, IDC_CHIP728,
                                      IDC_MASK, IDC_NORMAL,        IDC_NAND,    IDC_ROM};

// The fakes are declared before the state that is built on them, because members are built in this
// order and destroyed in reverse. Each test gets a new fixture, so no recorded call carries over.
class Press : public ::testing::Test {
 protected:
  FakeIspView view;
  FakePowerRequests power;
  FakeTaskbarProgress taskbar;
  PressState state{view, power, taskbar};
};

// Three of the nine controls start out disabled. During the press all nine are, and afterwards
// exactly those three again: enabling everything at the end would fail here.
TEST_F(Press, DisablesTheControlsAndPutsBackWhatTheChipModeHadEnabled) {
  // Chip mode 8 before a choice: "ISP", "Mask" and "Normal" disabled.
  view.disabled = {IDC_ISP, IDC_MASK, IDC_NORMAL};
  std::set<int> during, whileSettling;
  bool settledWhileBusy = false;
  EXPECT_TRUE(state.Run(
      [&] {
        during = view.disabled;
        return PressOutcome::Done;
      },
                        [&] {
                          // Sampled in the settling step, which must still see a busy state and
                          // disabled controls.
                          settledWhileBusy = state.Busy();
                          whileSettling = view.disabled;
                        }));
  EXPECT_EQ(during, kPressControls);
  EXPECT_EQ(whileSettling, kPressControls);
  EXPECT_EQ(view.disabled, (std::set<int>{IDC_ISP, IDC_MASK, IDC_NORMAL}));
  EXPECT_TRUE(settledWhileBusy);
  EXPECT_FALSE(state.Busy());
}

TEST_F(Press, PutsBackTheSelectionAClickDuringThePressChanged) {
  view.checked = {IDC_CHIP726, IDC_MASK, IDC_NAND};
  state.Run(
      [&] {
        // Changes the view's selection in mid-press; the comparison after Run expects the
        // selection from before the press.
        view.ClickRadio(IDC_ROM);
        return PressOutcome::Done;
      },
      [] {});
  EXPECT_EQ(view.checked, (std::set<int>{IDC_CHIP726, IDC_MASK, IDC_NAND}));
}

TEST_F(Press, ASecondPressDuringAPressDoesNotRun) {
  int inner = 0;
  bool innerRan = true;
  auto count = [&] {
    ++inner;
    return PressOutcome::Done;
  };
  state.Run(
      [&] {
        // The nested call must return false without calling count, so inner stays 0 until the
        // later press outside.
        innerRan = state.Run(count, [] {});
        return PressOutcome::Done;
      },
      [] {});
  EXPECT_FALSE(innerRan);
  EXPECT_EQ(inner, 0);
  // The refused press asked for nothing of its own.
  EXPECT_EQ(power.events.size(), 2u);
  // Once the press has ended the next one runs.
  EXPECT_TRUE(state.Run(count, [] {}));
  EXPECT_EQ(inner, 1);
}

// Asking only records the wish. The first TakeClose returns it and clears it, so the second gives
// false, and a later press does not bring it back.
TEST_F(Press, ACloseAskedDuringThePressIsKeptForItsEnd) {
  state.Run(
      [&] {
        state.AskClose();
        return PressOutcome::Done;
      },
      [] {});
  EXPECT_TRUE(state.TakeClose());
  EXPECT_FALSE(state.TakeClose());
  state.Run(kDone, [] {});
  EXPECT_FALSE(state.TakeClose());
}

TEST_F(Press, AWindowCloseIsKeptOnlyDuringAPressForItsEnd) {
  EXPECT_FALSE(state.KeepsClose());
  EXPECT_FALSE(state.TakeClose());
  bool kept = false;
  state.Run(
      [&] {
        kept = state.KeepsClose();
        return PressOutcome::Done;
      },
      [] {});
  EXPECT_TRUE(kept);
  EXPECT_TRUE(state.TakeClose());
}

// A command during a press, whoever sent it: no handler runs, and only a cancel is kept, as a
// close for the press's end. Without a press each one runs as usual.
struct CommandCase {
  const char* name;
  int id;
  bool keptAsClose;
};

class CommandDuringAPress : public Press, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandDuringAPress, RunsNoHandlerAndOnlyACancelIsKeptAsAClose) {
  const CommandCase& c = GetParam();
  EXPECT_FALSE(state.TakesCommand(c.id)) << "no press runs";
  bool taken = false;
  state.Run(
      [&] {
        taken = state.TakesCommand(c.id);
        return PressOutcome::Done;
      },
      [] {});
  EXPECT_TRUE(taken);
  EXPECT_EQ(state.TakeClose(), c.keptAsClose);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandDuringAPress,
    ::testing::Values(CommandCase{"Cancel", kCancelCommand, true},
                      CommandCase{"Enter", 1, false},  // the system's IDOK
                      CommandCase{"Isp", IDC_ISP, false}, CommandCase{"VersionCheck", IDC_VERSION_CHECK, false},
                      CommandCase{"ChipRadio", IDC_CHIP728, false}, CommandCase{"OptionRadio", IDC_ROM, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A system command during a press: the move and size loops and the About box are refused whatever
// the low four bits say; the rest go on to the system, whose Close comes back as a close.
struct SystemCommandCase {
  const char* name;
  std::uintptr_t command;
  bool refusedInPress;
};

class SystemCommandDuringAPress : public Press, public ::testing::WithParamInterface<SystemCommandCase> {};

TEST_P(SystemCommandDuringAPress, IsRefusedOnlyWhileThePressRuns) {
  const SystemCommandCase& c = GetParam();
  EXPECT_FALSE(state.RefusesSystemCommand(c.command)) << "no press runs";
  bool refused = !c.refusedInPress;
  state.Run(
      [&] {
        refused = state.RefusesSystemCommand(c.command);
        return PressOutcome::Done;
      },
      [] {});
  EXPECT_EQ(refused, c.refusedInPress);
  EXPECT_FALSE(state.RefusesSystemCommand(c.command)) << "the press has ended";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemCommandDuringAPress,
    ::testing::Values(SystemCommandCase{"Move", kMoveSystemCommand, true},
                      SystemCommandCase{"CaptionDrag", kMoveSystemCommand | 2, true},  // HTCAPTION
                      SystemCommandCase{"Size", kSizeSystemCommand, true},
                      SystemCommandCase{"SizeFromTheLeftEdge", kSizeSystemCommand | 1, true},
                      SystemCommandCase{"About", IDM_ABOUTBOX, true},
                      SystemCommandCase{"AboutWithLowBits", IDM_ABOUTBOX | 3, true},
                      SystemCommandCase{"Close", 0xF060, false}, SystemCommandCase{"Minimize", 0xF020, false},
                      SystemCommandCase{"Maximize", 0xF030, false}, SystemCommandCase{"KeyMenu", 0xF100, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Press, APressThatThrowsStillEndsTheBusyState) {
  // The lambda names its return type because a body that only throws would be deduced as void.
  EXPECT_THROW(state.Run([]() -> PressOutcome { throw std::runtime_error("press"); }, [] {}), std::runtime_error);
  EXPECT_FALSE(state.Busy());
  EXPECT_TRUE(view.disabled.empty());
  EXPECT_FALSE(power.Held());
  // Nothing was sent before the throw, so the error shows as a full 1/1 bar, not as 0/1.
  EXPECT_EQ(taskbar.Now(), "error 1/1");
}

// What the press does with the power request and the taskbar button, by how it ends.
struct EndCase {
  // Becomes the suffix of the test's name, so it must be unique and made of characters GoogleTest
  // accepts there.
  const char* name;
  PressOutcome outcome;
  // When set, the press throws after its progress calls and outcome is not used.
  bool throws;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> progress;  // during the press
  // Each call expected on the button, in order, beginning with the "normal 0/1" that opens a
  // press.
  std::vector<std::string> taskbar;
};

class PressEnds : public Press, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PressEnds, HoldTheComputerAwakeForThePressAloneAndShowItsEndOnTheTaskbar) {
  const EndCase& c = GetParam();
  bool heldInPress = false, heldWhileSettling = false;
  auto press = [&] {
    heldInPress = power.Held();
    for (const auto& [sent, blocks] : c.progress) state.ShowProgress(sent, blocks);
    if (c.throws) throw std::runtime_error("press");
    return c.outcome;
  };
  auto settle = [&] { heldWhileSettling = power.Held(); };
  if (c.throws) EXPECT_THROW(state.Run(press, settle), std::runtime_error);
  else EXPECT_TRUE(state.Run(press, settle));

  EXPECT_TRUE(heldInPress);
  // Settling runs only after a press that returned, so on a throw the flag keeps its initial
  // false.
  EXPECT_EQ(heldWhileSettling, !c.throws);
  EXPECT_EQ(power.events, (std::vector<std::wstring>{L"acquire system+display: Programming the camera's firmware",
                                                      L"release"}));
  EXPECT_EQ(taskbar.calls, c.taskbar);
}

// Done and Withdrawn clear the button, while a failure keeps the last progress: after 32 of 128
// blocks it reads "error 32/128".
INSTANTIATE_TEST_SUITE_P(
    Cases, PressEnds,
    ::testing::Values(
        EndCase{"Done", PressOutcome::Done, false, {{32, 64}, {64, 64}}, {"normal 0/1", "normal 32/64", "normal 64/64", "none"}},
        EndCase{"Withdrawn", PressOutcome::Withdrawn, false, {}, {"normal 0/1", "none"}},
        EndCase{"FailedMidStream", PressOutcome::Failed, false, {{32, 128}}, {"normal 0/1", "normal 32/128", "error 32/128"}},
        EndCase{"FailedBeforeAnyBlock", PressOutcome::Failed, false, {}, {"normal 0/1", "error 1/1"}},
        EndCase{"Throws", PressOutcome::Done, true, {{8, 16}}, {"normal 0/1", "normal 8/16", "error 8/16"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Press, TheErrorStaysUntilTheNextPress) {
  state.Run(
      [&] {
        state.ShowProgress(5, 10);
        return PressOutcome::Failed;
      },
      [] {});
  EXPECT_EQ(taskbar.Now(), "error 5/10");
  // The next press starts from nothing: no value of the failed one is carried over.
  state.Run(
      [&] {
        EXPECT_EQ(taskbar.Now(), "normal 0/1");
        return PressOutcome::Failed;
      },
      [] {});
  EXPECT_EQ(taskbar.Now(), "error 1/1");
  state.Run(kDone, [] {});
  EXPECT_EQ(taskbar.Now(), "none");
}

}  // namespace
