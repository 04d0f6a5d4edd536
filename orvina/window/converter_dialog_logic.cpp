#include "converter_dialog_logic.h"

#include <utility>

#include "file_dialogs.h"
#include "modal_hold.h"
#include "orvina/batch/batch_plan.h"
#include "orvina/rules/path_parts.h"
#include "orvina/rules/path_rules.h"
#include "resource.h"

namespace {

// The order matters: a button's index plus 1 is compared with the mode, so mode 2 checks the CD
// button.
constexpr int kModeButtons[] = {IDC_MEDIA_MODE, IDC_CD_MODE, IDC_IMAGE_MODE};
// Everything a mode enables; the job-running state also holds these (but Stop) back.
constexpr int kFileControls[] = {IDC_BROWSE_INPUT, IDC_BROWSE_OUTPUT, IDC_PLAY_INPUT, IDC_PLAY_OUTPUT,
                                 IDC_CONVERT,      IDC_INPUT_PATH,    IDC_OUTPUT_PATH};
constexpr int kDialogOk = 1;
constexpr int kDialogCancel = 2;

}  // namespace

void ConverterDialogLogic::OnInitDialog() {
  for (int id : kFileControls) m_view.Enable(id, false);
  for (int id : {IDC_INFO_LIST, IDC_STOP, IDC_EXIT, IDC_RATE_16K, IDC_RATE_8K}) m_view.Enable(id, false);
  for (int id : kModeButtons) m_view.Check(id, false);
  SetRateChecks(false, false);
}

void ConverterDialogLogic::OnMode(int mode) {
  if (Held()) {
    // A refused click must not leave its mark, so the buttons go back to the stored mode and rate.
    RestoreChecks();
    return;
  }
  for (int i = 0; i < 3; ++i) m_view.Check(kModeButtons[i], i + 1 == mode);
  m_nMode = mode;
  const bool media = mode == kModeMedia;
  m_view.Enable(IDC_RATE_16K, media);
  m_view.Enable(IDC_RATE_8K, media);
  // Entering the media mode resets the rate to 8K; the other modes only disable the rate buttons
  // and leave the stored rate alone.
  if (media) {
    SetRateChecks(true, false);
    m_nSampleRate = kRate8K;
  }
  for (int id : kFileControls) m_view.Enable(id, true);
  for (int id : {IDC_INFO_LIST, IDC_STOP, IDC_EXIT}) m_view.Enable(id, true);
  // Only the boxes are emptied, not the stored paths; OnConvert reads the boxes again before it
  // uses either path.
  m_view.SetItemText(IDC_INPUT_PATH, L"");
  m_view.SetItemText(IDC_OUTPUT_PATH, L"");
  m_droppedOutput.clear();
  m_view.ResetList();
}

void ConverterDialogLogic::OnRate8K() {
  if (Held()) return RestoreChecks();
  SetRateChecks(true, false);
  m_nSampleRate = kRate8K;
}

void ConverterDialogLogic::OnRate16K() {
  if (Held()) return RestoreChecks();
  SetRateChecks(false, true);
  m_nSampleRate = kRate16K;
}

// The marks are stored as well as shown, so that RestoreChecks can set them again without asking
// the view.
void ConverterDialogLogic::SetRateChecks(bool rate8K, bool rate16K) {
  m_view.Check(IDC_RATE_8K, rate8K);
  m_view.Check(IDC_RATE_16K, rate16K);
  m_rate8KChecked = rate8K;
  m_rate16KChecked = rate16K;
}

void ConverterDialogLogic::RestoreChecks() {
  for (int i = 0; i < 3; ++i) m_view.Check(kModeButtons[i], i + 1 == m_nMode);
  SetRateChecks(m_rate8KChecked, m_rate16KChecked);
}

void ConverterDialogLogic::OnBrowseInput() {
  if (Held()) return;
  if (m_nMode == kModeCd) {
    ShowModal([&] { m_strInputPath = m_ports.tracks.PickTrack(); });
    m_view.SetItemText(IDC_INPUT_PATH, m_strInputPath);
    return;
  }
  std::wstring path = m_view.ItemText(IDC_INPUT_PATH);
  bool chosen = false;
  ShowModal([&] { chosen = m_ports.files.ChooseFile(InputFileDialog(m_nMode), path); });
  if (chosen) m_view.SetItemText(IDC_INPUT_PATH, path);
  m_strInputPath = m_view.ItemText(IDC_INPUT_PATH);
}

void ConverterDialogLogic::OnBrowseOutput() {
  if (Held()) return;
  std::wstring path = m_view.ItemText(IDC_OUTPUT_PATH);
  bool chosen = false;
  ShowModal([&] { chosen = m_ports.files.ChooseFile(OutputFileDialog(m_nMode), path); });
  if (chosen) {
    m_view.SetItemText(IDC_OUTPUT_PATH, path);
    // The output now comes from the dialog, so the question OnConvert asks about a dropped output
    // no longer applies.
    m_droppedOutput.clear();
  }
  m_strOutputPath = m_view.ItemText(IDC_OUTPUT_PATH);
}

void ConverterDialogLogic::PlayEditBox(int id) {
  // A box inside a box: the first one's handler has not returned yet.
  if (m_modal) return;
  const std::wstring path = m_view.ItemText(id);
  // An empty box is passed over silently; only a failed launch brings a message.
  if (!path.empty() && !m_ports.shell.OpenWithShell(path)) ShowStandardMessage(kCannotPlay);
}

void ConverterDialogLogic::OnPlayInput() {
  // In CD mode the box is filled from PickTrack, so its text is not handed to the shell.
  if (m_nMode == kModeCd) return;
  PlayEditBox(IDC_INPUT_PATH);
}

void ConverterDialogLogic::OnDropFiles(DropSpot spot, const std::vector<DroppedFile>& files) {
  // The job is checked before the box, so when both hold, the job's line is the one added. A
  // refused drop changes neither path.
  if (m_runner.Holds()) return AddInfoLine(kDropDuringJob);
  if (m_modal) return AddInfoLine(kDropDuringModal);
  const DropOutcome outcome = DecideDrop(m_nMode, spot, files);
  if (outcome.box == DropBox::None) return AddInfoLine(outcome.reason);
  // As a Browse would: the box shows the file, folder or list and the path takes it.
  const bool input = outcome.box == DropBox::Input;
  m_view.SetItemText(input ? IDC_INPUT_PATH : IDC_OUTPUT_PATH, outcome.text);
  (input ? m_strInputPath : m_strOutputPath) = outcome.text;
  // Only an output drop is remembered; OnConvert compares it with the box to see whether the text
  // is still the dropped one.
  if (!input) m_droppedOutput = outcome.text;
}

void ConverterDialogLogic::OnPlayOutput() { PlayEditBox(IDC_OUTPUT_PATH); }

void ConverterDialogLogic::OnAbout() {
  if (m_modal) return;
  ShowModal([&] { m_ports.boxes.Show(kAboutText, kAboutCaption, MessageIcon::None); });
}

void ConverterDialogLogic::OnHelp() { m_ports.shell.ShowHelp(HelpFilePath(m_ports.shell.ProgramPath())); }

void ConverterDialogLogic::ShowStandardMessage(const std::wstring& text) {
  ShowModal([&] { m_ports.boxes.Show(text, ProgramName(m_ports.shell.ProgramPath()), MessageIcon::Exclamation); });
}

Answer ConverterDialogLogic::AskStandardQuestion(const std::wstring& text) {
  Answer answer = Answer::Cancel;
  ShowModal([&] { answer = m_ports.boxes.Ask(text, ProgramName(m_ports.shell.ProgramPath())); });
  return answer;
}

void ConverterDialogLogic::ShowModal(const std::function<void()>& show) {
  {
    // The inner scope ends the hold before the close request is looked at. The window may
    // therefore already be ending when ShowModal returns, which callers that go on working must
    // check through m_closeResult.
    const ModalHold hold(m_modal);
    show();
  }
  // A close asked while the box was up ends the window now that the box is gone.
  if (m_closeResult) EndWindow(*m_closeResult);
}

void ConverterDialogLogic::OnConvert() {
  if (Held()) return;
  m_strInputPath = m_view.ItemText(IDC_INPUT_PATH);
  m_strOutputPath = m_view.ItemText(IDC_OUTPUT_PATH);
  // Typed over since the drop.
  if (m_strOutputPath != m_droppedOutput) m_droppedOutput.clear();
  // A box of blanks is empty to the system.
  if (TrimmedAsTheSystemDoes(m_strInputPath).empty()) return ShowStandardMessage(kMustSupplyInput);
  if (TrimmedAsTheSystemDoes(m_strOutputPath).empty()) return ShowStandardMessage(kMustSupplyOutput);
  // Both boxes are filled by now; without a mode the attempt ends without a message.
  if (m_nMode == kModeNone) return;
  // The list of files is fixed here: files that come or go during the batch change nothing.
  BatchPlan plan = PlanBatch(m_strInputPath, m_strOutputPath, m_nMode, m_ports.fileSystem, m_disc.m_cdToc);
  if (!plan.refusal.empty()) return ShowStandardMessage(plan.refusal);
  // Each outcome starts as Stopped, and before the job begins only the files to be kept are
  // changed to Skipped.
  std::vector<FileOutcome> outcomes(plan.files.size(), FileOutcome::Stopped);
  // Save As asks before a chosen file is replaced, and a typed one is named on purpose; a dropped
  // file was never asked about.
  if (!plan.batch && !m_droppedOutput.empty() &&
      m_ports.fileSystem.IsFile(ConvertedOutputPath(m_nMode, plan.files[0].output)))
    plan.existing.push_back(0);
  if (!plan.existing.empty()) {
    const Answer answer = AskStandardQuestion(ReplaceQuestion(plan.existing.size(), plan.files.size()));
    // The window closes: no job starts for it, whatever the answer.
    if (m_closeResult || answer == Answer::Cancel) return;
    // No to every file leaves nothing to convert: with 3 of 3 existing only a line is added, while
    // with 2 of 3 those two are marked Skipped and the job starts for the third.
    if (answer == Answer::No && plan.existing.size() == plan.files.size()) return AddInfoLine(kEveryOutputKept);
    if (answer == Answer::No)
      for (std::size_t i : plan.existing) outcomes[i] = FileOutcome::Skipped;
  }
  // The plan and the outcomes are moved into the order, so nothing below may read them.
  const JobStart start = m_runner.Start(JobOrder{m_nMode, m_nSampleRate, std::move(plan), std::move(outcomes),
                                                 m_disc.m_hCdDevice, m_disc.m_cdToc});
  // An empty refusal means the job has started.
  if (start.refusal.empty()) return;
  if (start.refusalInList)
    AddInfoLine(start.refusal);
  else
    ShowStandardMessage(start.refusal);
}

void ConverterDialogLogic::OnStop() { m_runner.Stop(m_nMode); }

void ConverterDialogLogic::OnTimer() {
  // What the job handed over came before anything this tick finds.
  ShowJobLines();
  // Painting each line costs milliseconds; a tick that brings thousands paints the first ones as
  // they come and the rest at once.
  int shown = 0;
  const bool ticked = m_runner.Tick(
      [&](int percent) {
        m_view.SetProgress(percent);
        m_view.Repaint();
      },
      [&](const std::wstring& text) {
        if (shown == kPaintedLinesPerTick) m_view.HoldListRedraw(true);
        AppendLine(text, shown++ < kPaintedLinesPerTick);
      });
  if (!ticked || shown <= kPaintedLinesPerTick) return;
  m_view.SetTopLine(m_view.LineCount() - 1);
  m_view.HoldListRedraw(false);
  m_view.Repaint();
}

void ConverterDialogLogic::Tick() {
  m_runner.Tick([&](int percent) { m_jobPercent = percent; },
                [&](const std::wstring& text) { m_jobLines.push_back(text); });
}

void ConverterDialogLogic::ResetList() {
  m_jobLines.clear();
  m_view.ResetList();
}

void ConverterDialogLogic::ShowJobLines() {
  if (!m_jobLines.empty()) {
    m_view.HoldListRedraw(true);
    for (const std::wstring& line : m_jobLines) AppendLine(line, false);
    m_jobLines.clear();
    m_view.SetTopLine(m_view.LineCount() - 1);
    m_view.HoldListRedraw(false);
  }
  if (m_jobPercent) m_view.SetProgress(*m_jobPercent);
  m_jobPercent.reset();
}

// True lets the window end now. False keeps it open, and the result waits with the runner or in
// m_closeResult.
bool ConverterDialogLogic::OnExit() {
  if (m_runner.Holds()) {
    m_runner.Close(kDialogOk);
    return false;
  }
  if (m_modal) return CloseAfterTheBox(kDialogOk);
  StoreEditBoxes();
  return true;
}

bool ConverterDialogLogic::OnCancel() {
  if (m_runner.Holds()) {
    // Unlike OnExit, this asks the job to stop before leaving the close result with the runner.
    OnStop();
    m_runner.Close(kDialogCancel);
    return false;
  }
  if (m_modal) return CloseAfterTheBox(kDialogCancel);
  return true;
}

bool ConverterDialogLogic::CloseAfterTheBox(int result) {
  // The first request wins: Exit and then Cancel during one box still ends with kDialogOk.
  if (!m_closeResult) m_closeResult = result;
  return false;
}

void ConverterDialogLogic::EndWindow(int result) {
  // The texts are kept only for OK, and are read while the dialog's controls still exist.
  if (result == kDialogOk) StoreEditBoxes();
  m_view.EndDialog(result);
}

void ConverterDialogLogic::StoreEditBoxes() {
  m_strInputPath = m_view.ItemText(IDC_INPUT_PATH);
  m_strOutputPath = m_view.ItemText(IDC_OUTPUT_PATH);
}

void ConverterDialogLogic::JobEnded(std::optional<int> closeResult) {
  ShowJobLines();
  if (closeResult)
    m_view.EndDialog(*closeResult);
  else
    m_view.RunLater([this] { m_ports.boxes.Show(kConversionEnded, kConverterCaption, MessageIcon::None); });
}

void ConverterDialogLogic::EnableControls(bool enable) {
  for (int id : kModeButtons) m_view.Enable(id, enable);
  for (int id : kFileControls) m_view.Enable(id, enable);
  for (int id : {IDC_RATE_8K, IDC_RATE_16K, IDC_EXIT}) m_view.Enable(id, enable);
  // Stop runs opposite to the rest, enabled just while the others are held back. The info list is
  // not touched, so it keeps its state during a job.
  m_view.Enable(IDC_STOP, !enable);
}

void ConverterDialogLogic::AddInfoLine(const std::wstring& text) {
  ShowJobLines();
  AppendLine(text, true);
}

void ConverterDialogLogic::AppendLine(const std::wstring& text, bool paint) {
  // The oldest line goes first, so that adding one at the limit keeps the count at kMaxInfoLines.
  if (m_view.LineCount() >= kMaxInfoLines) m_view.DeleteLine(0);
  m_view.AddLine(text);
  if (!paint) return;
  m_view.Repaint();
  m_view.SetTopLine(m_view.LineCount() - 1);
}
