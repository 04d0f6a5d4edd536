#include "tolvane/app/press_state.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "fake_isp_view.h"

namespace {

const std::set<int> kPressControls = {IDC_ISP,  IDC_VERSION_CHECK, IDC_CHIP721, IDC_CHIP726, IDC_CHIP728,
                                      IDC_MASK, IDC_NORMAL,        IDC_NAND,    IDC_ROM};

class Press : public ::testing::Test {
 protected:
  FakeIspView view;
  PressState state{view};
};

TEST_F(Press, DisablesTheControlsAndPutsBackWhatTheChipModeHadEnabled) {
  // Chip mode 8 before a choice: "ISP", "Mask" and "Normal" disabled.
  view.disabled = {IDC_ISP, IDC_MASK, IDC_NORMAL};
  std::set<int> during, whileSettling;
  bool settledWhileBusy = false;
  EXPECT_TRUE(state.Run([&] { during = view.disabled; },
                        [&] {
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
  state.Run([&] { view.ClickRadio(IDC_ROM); }, [] {});
  EXPECT_EQ(view.checked, (std::set<int>{IDC_CHIP726, IDC_MASK, IDC_NAND}));
}

TEST_F(Press, ASecondPressDuringAPressDoesNotRun) {
  int inner = 0;
  bool innerRan = true;
  state.Run([&] { innerRan = state.Run([&] { ++inner; }, [] {}); }, [] {});
  EXPECT_FALSE(innerRan);
  EXPECT_EQ(inner, 0);
  // Once the press has ended the next one runs.
  EXPECT_TRUE(state.Run([&] { ++inner; }, [] {}));
  EXPECT_EQ(inner, 1);
}

TEST_F(Press, ACloseAskedDuringThePressIsKeptForItsEnd) {
  state.Run([&] { state.AskClose(); }, [] {});
  EXPECT_TRUE(state.TakeClose());
  EXPECT_FALSE(state.TakeClose());
  state.Run([] {}, [] {});
  EXPECT_FALSE(state.TakeClose());
}

TEST_F(Press, APressThatThrowsStillEndsTheBusyState) {
  EXPECT_THROW(state.Run([] { throw std::runtime_error("press"); }, [] {}), std::runtime_error);
  EXPECT_FALSE(state.Busy());
  EXPECT_TRUE(view.disabled.empty());
}

}  // namespace
