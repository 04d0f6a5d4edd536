#include "press_state.h"

#include <iterator>

#include "tolvane/window/resource.h"

namespace {

constexpr int kPressControls[] = {IDC_ISP,  IDC_VERSION_CHECK, IDC_CHIP721, IDC_CHIP726, IDC_CHIP728,
                                  IDC_MASK, IDC_NORMAL,        IDC_NAND,    IDC_ROM};
constexpr std::size_t kPressControlCount = std::size(kPressControls);

// Disables the controls for the press and puts the chip-mode rules' state back at its end, also
// when the press ends with an exception. Selections are put back too: a click sent to a disabled
// radio still selects it, though its handler does not run.
class DisabledControls {
 public:
  explicit DisabledControls(IspView& view) : m_view(view) {
    for (std::size_t i = 0; i < kPressControlCount; ++i) {
      m_wasEnabled[i] = view.IsEnabled(kPressControls[i]);
      m_wasChecked[i] = view.IsChecked(kPressControls[i]);
      view.Enable(kPressControls[i], false);
    }
  }
  ~DisabledControls() {
    for (std::size_t i = 0; i < kPressControlCount; ++i) {
      m_view.Check(kPressControls[i], m_wasChecked[i]);
      m_view.Enable(kPressControls[i], m_wasEnabled[i]);
    }
  }
  DisabledControls(const DisabledControls&) = delete;
  DisabledControls& operator=(const DisabledControls&) = delete;

 private:
  IspView& m_view;
  bool m_wasEnabled[kPressControlCount] = {};
  bool m_wasChecked[kPressControlCount] = {};
};

}  // namespace

bool PressState::Run(const std::function<PressOutcome()>& press, const std::function<void()>& settleInput) {
  if (m_busy) return false;
  m_busy = true;
  struct BusyFlag {
    bool& busy;
    ~BusyFlag() { busy = false; }
  } flag{m_busy};
  m_sent = 0;
  m_blocks = 0;
  m_taskbar.Normal(0, 1);
  struct End {
    PressState& state;
    PressOutcome outcome = PressOutcome::Failed;
    ~End() { state.ShowOutcome(outcome); }
  } end{*this};
  const std::unique_ptr<winui::PowerRequest> awake =
      m_power.Acquire(kPressPowerReason, winui::StayAwake::SystemAndDisplay);
  DisabledControls controls(m_view);
  end.outcome = press();
  // Before the controls come back, so nothing a user sees enabled is dropped.
  settleInput();
  return true;
}

void PressState::ShowProgress(std::uint32_t sent, std::uint32_t blocks) {
  m_sent = sent;
  m_blocks = blocks;
  m_taskbar.Normal(sent, blocks);
}

void PressState::ShowOutcome(PressOutcome outcome) {
  if (outcome != PressOutcome::Failed) {
    m_taskbar.Hide();
    return;
  }
  // Red where the transfer stopped; a full red bar when nothing had been sent, so it is seen.
  if (m_sent > 0) m_taskbar.Error(m_sent, m_blocks);
  else m_taskbar.Error(1, 1);
}

bool PressState::KeepsClose() {
  if (m_busy) AskClose();
  return m_busy;
}

bool PressState::TakesCommand(int id) {
  if (id == kCancelCommand) return KeepsClose();
  return m_busy;
}

bool PressState::RefusesSystemCommand(std::uintptr_t command) const {
  const std::uintptr_t kind = SystemCommandKind(command);
  return m_busy && (kind == kMoveSystemCommand || kind == kSizeSystemCommand || kind == IDM_ABOUTBOX);
}

bool PressState::TakeClose() {
  const bool asked = m_closeAsked;
  m_closeAsked = false;
  return asked;
}
