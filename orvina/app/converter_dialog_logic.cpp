#include "converter_dialog_logic.h"

#include <algorithm>

#include "info_cursor.h"
#include "orvina/cd/cd_discovery.h"
#include "orvina/rules/path_rules.h"
#include "resource.h"

namespace {

constexpr int kModeButtons[] = {IDC_MEDIA_MODE, IDC_CD_MODE, IDC_IMAGE_MODE};
// Everything a mode enables; the job-running state also holds these (but Stop) back.
constexpr int kFileControls[] = {IDC_BROWSE_INPUT, IDC_BROWSE_OUTPUT, IDC_PLAY_INPUT, IDC_PLAY_OUTPUT,
                                 IDC_CONVERT,      IDC_INPUT_PATH,    IDC_OUTPUT_PATH};
constexpr int kDialogOk = 1;
constexpr int kDialogCancel = 2;

// Set while a Browse dialog runs its own message loop, in which other programs' clicks still arrive.
class BrowseHold {
 public:
  explicit BrowseHold(bool& browsing) : m_browsing(browsing) { m_browsing = true; }
  ~BrowseHold() { m_browsing = false; }
  BrowseHold(const BrowseHold&) = delete;
  BrowseHold& operator=(const BrowseHold&) = delete;

 private:
  bool& m_browsing;
};

}  // namespace

void ConverterDialogLogic::OnInitDialog() {
  for (int id : kFileControls) m_view.Enable(id, false);
  for (int id : {IDC_INFO_LIST, IDC_STOP, IDC_EXIT, IDC_RATE_16K, IDC_RATE_8K}) m_view.Enable(id, false);
  for (int id : kModeButtons) m_view.Check(id, false);
  SetRateChecks(false, false);
}

void ConverterDialogLogic::OnMode(int mode) {
  if (Held()) {
    RestoreChecks();
    return;
  }
  for (int i = 0; i < 3; ++i) m_view.Check(kModeButtons[i], i + 1 == mode);
  m_nMode = mode;
  const bool media = mode == kModeMedia;
  m_view.Enable(IDC_RATE_16K, media);
  m_view.Enable(IDC_RATE_8K, media);
  if (media) {
    SetRateChecks(true, false);
    m_nSampleRate = kRate8K;
  }
  for (int id : kFileControls) m_view.Enable(id, true);
  for (int id : {IDC_INFO_LIST, IDC_STOP, IDC_EXIT}) m_view.Enable(id, true);
  m_view.SetItemText(IDC_INPUT_PATH, L"");
  m_view.SetItemText(IDC_OUTPUT_PATH, L"");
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
  const BrowseHold hold(m_browsing);
  if (m_nMode == kModeCd) {
    m_strInputPath = m_ports.tracks.PickTrack();
    m_view.SetItemText(IDC_INPUT_PATH, m_strInputPath);
    return;
  }
  std::wstring path = m_view.ItemText(IDC_INPUT_PATH);
  if (m_ports.files.ChooseFile(InputFileDialog(m_nMode), path)) m_view.SetItemText(IDC_INPUT_PATH, path);
  m_strInputPath = m_view.ItemText(IDC_INPUT_PATH);
}

void ConverterDialogLogic::OnBrowseOutput() {
  if (Held()) return;
  const BrowseHold hold(m_browsing);
  std::wstring path = m_view.ItemText(IDC_OUTPUT_PATH);
  if (m_ports.files.ChooseFile(OutputFileDialog(m_nMode), path)) m_view.SetItemText(IDC_OUTPUT_PATH, path);
  m_strOutputPath = m_view.ItemText(IDC_OUTPUT_PATH);
}

void ConverterDialogLogic::PlayEditBox(int id) {
  const std::wstring path = m_view.ItemText(id);
  if (!path.empty() && !m_ports.shell.OpenWithShell(path)) ShowStandardMessage(kCannotPlay);
}

void ConverterDialogLogic::OnPlayInput() {
  if (m_nMode == kModeCd) return;
  PlayEditBox(IDC_INPUT_PATH);
}

void ConverterDialogLogic::OnDropFiles(DropSpot spot, const std::vector<DroppedFile>& files) {
  if (m_job.Holds()) return AddInfoLine(kDropDuringJob);
  if (m_browsing) return AddInfoLine(kDropDuringBrowse);
  const DropOutcome outcome = DecideDrop(m_nMode, spot, files);
  if (outcome.box == DropBox::None) return AddInfoLine(outcome.reason);
  // As a Browse would: the box shows the file, folder or list and the path takes it.
  const bool input = outcome.box == DropBox::Input;
  m_view.SetItemText(input ? IDC_INPUT_PATH : IDC_OUTPUT_PATH, outcome.text);
  (input ? m_strInputPath : m_strOutputPath) = outcome.text;
}

void ConverterDialogLogic::OnPlayOutput() { PlayEditBox(IDC_OUTPUT_PATH); }

void ConverterDialogLogic::OnAbout() { m_ports.boxes.Show(kAboutText, kAboutCaption, MessageIcon::None); }

void ConverterDialogLogic::OnHelp() { m_ports.shell.ShowHelp(HelpFilePath(m_ports.shell.ProgramPath())); }

void ConverterDialogLogic::ShowStandardMessage(const std::wstring& text) {
  m_ports.boxes.Show(text, ProgramName(m_ports.shell.ProgramPath()), MessageIcon::Exclamation);
}

void ConverterDialogLogic::OnConvert() {
  if (Held()) return;
  m_strInputPath = m_view.ItemText(IDC_INPUT_PATH);
  m_strOutputPath = m_view.ItemText(IDC_OUTPUT_PATH);
  if (m_strInputPath.empty()) return ShowStandardMessage(kMustSupplyInput);
  if (m_strOutputPath.empty()) return ShowStandardMessage(kMustSupplyOutput);
  if (m_nMode == kModeNone) return;
  // The list of files is fixed here: files that come or go during the batch change nothing.
  BatchPlan plan = PlanBatch(m_strInputPath, m_strOutputPath, m_nMode, m_ports.fileSystem, g_cdToc);
  if (!plan.refusal.empty()) return ShowStandardMessage(plan.refusal);
  if (!plan.batch && !PrepareLibraryPaths(plan.files[0])) return;
  std::vector<FileOutcome> outcomes(plan.files.size(), FileOutcome::Stopped);
  if (!plan.existing.empty()) {
    const Answer answer = m_ports.boxes.Ask(ReplaceQuestion(plan.existing.size(), plan.files.size()),
                                            ProgramName(m_ports.shell.ProgramPath()));
    if (answer == Answer::Cancel) return;
    if (answer == Answer::No)
      for (std::size_t i : plan.existing) outcomes[i] = FileOutcome::Skipped;
  }
  const auto files = std::count(outcomes.begin(), outcomes.end(), FileOutcome::Stopped);
  if (files == 0) return;
  m_batch = std::move(plan);
  m_outcomes = std::move(outcomes);

  // Held from here, before the thread exists, so a second press or a mode change cannot slip in.
  m_job.Start(static_cast<int>(files));
  EnableControls(false);
  BeginLongWork();
  m_view.StartTimer();
  if (m_ports.jobs.Start([this] { JobThread(); })) return;
  m_view.StopTimer();
  m_job = JobLife();
  EndLongWork(false);
  EnableControls(true);
}

bool ConverterDialogLogic::PrepareLibraryPaths(const BatchFile& file) {
  LibraryJobPaths paths = JobPathsForLibrary(JobInputPath(m_nMode, file.input),
                                             ConvertedOutputPath(m_nMode, file.output), m_ports.codec, m_ports.names);
  if (paths.refusal.empty()) {
    m_libraryInput = std::move(paths.input);
    m_libraryOutput = std::move(paths.output);
    return true;
  }
  // A path too long for the record, or an output that is the input, is told in the list; a path the
  // code page cannot take, in a box.
  if (paths.inList)
    AddInfoLine(paths.refusal);
  else
    ShowStandardMessage(paths.refusal);
  return false;
}

void ConverterDialogLogic::TakeTheChosenOutputName() {
  const LibraryPath& output = m_libraryOutput;
  if (output.written.empty() || !m_ports.names.Exists(output.written)) return;
  if (m_ports.names.Replace(output.written, output.chosen)) return;
  OnWindowThread([&] {
    AddInfoLine(L"The output was written as " + output.written + L" but could not be renamed to " + output.chosen +
                L".");
  });
}

void ConverterDialogLogic::BeginLongWork() {
  m_awake = m_ports.power.Acquire(kAwakeReason, winui::StayAwake::System);
  m_progress = 0;
  m_ports.taskbar.Normal(0, 100);
}

void ConverterDialogLogic::EndLongWork(bool failed) {
  m_awake.reset();
  if (failed)
    m_ports.taskbar.Error(static_cast<std::uint64_t>(std::clamp(m_progress, 0, 100)), 100);
  else
    m_ports.taskbar.Hide();
}

void ConverterDialogLogic::OnStop() {
  // In every mode a stop keeps the rest of a batch from starting; the library stops Media and CD calls only.
  if (m_job.Holds()) {
    m_job.AskStop();
    // Once the call has returned the library's job is over; it may have discarded its messages.
    if (!m_job.CallPending()) return;
  }
  StopLibraryJob();
}

void ConverterDialogLogic::OnEndSession() {
  if (!m_job.Holds()) return;
  // Between two files of a batch the stop keeps the next one from starting.
  OnStop();
  // No timer tick comes while this handler waits, so the stop is repeated here.
  for (int waited = 0; waited < kEndSessionWaitMs; waited += kEndSessionStopRepeatMs) {
    if (m_ports.jobs.WaitForEnd(kEndSessionStopRepeatMs)) return;
    if (m_job.RepeatStop()) StopLibraryJob();
  }
}

void ConverterDialogLogic::StopLibraryJob() {
  if (m_nMode == kModeMedia) m_ports.converter.StopMedia();
  if (m_nMode == kModeCd) m_ports.converter.StopCD();
}

void ConverterDialogLogic::OnTimer() {
  // A tick queued before the timer was stopped must not walk a chain that is being freed.
  if (!m_job.TimerRuns()) return;
  if (m_job.RepeatStop()) StopLibraryJob();
  m_progress = m_job.Percent(m_ports.converter.Get_Progress());
  m_view.SetProgress(m_progress);
  m_ports.taskbar.Normal(static_cast<std::uint64_t>(std::clamp(m_progress, 0, 100)), 100);
  m_view.Repaint();
  // Painting each line costs milliseconds; a tick that brings thousands paints the first ones as
  // they come and the rest at once.
  int shown = 0;
  ShowNewMessages(m_ports.converter.Get_Info_Head(), m_ports.converter.Get_Info_Tail(), [&](const char* text) {
    if (shown == kPaintedLinesPerTick) m_view.HoldListRedraw(true);
    AppendLine(m_ports.codec.FromAnsi(text ? text : ""), shown++ < kPaintedLinesPerTick);
  });
  if (shown <= kPaintedLinesPerTick) return;
  m_view.SetTopLine(m_view.LineCount() - 1);
  m_view.HoldListRedraw(false);
  m_view.Repaint();
}

bool ConverterDialogLogic::OnExit() {
  if (m_job.Holds()) {
    m_job.AskClose(kDialogOk);
    return false;
  }
  m_strInputPath = m_view.ItemText(IDC_INPUT_PATH);
  m_strOutputPath = m_view.ItemText(IDC_OUTPUT_PATH);
  return true;
}

bool ConverterDialogLogic::OnCancel() {
  if (!m_job.Holds()) return true;
  OnStop();
  m_job.AskClose(kDialogCancel);
  return false;
}

void ConverterDialogLogic::EnableControls(bool enable) {
  for (int id : kModeButtons) m_view.Enable(id, enable);
  for (int id : kFileControls) m_view.Enable(id, enable);
  for (int id : {IDC_RATE_8K, IDC_RATE_16K, IDC_EXIT}) m_view.Enable(id, enable);
  m_view.Enable(IDC_STOP, !enable);
}

void ConverterDialogLogic::AddInfoLine(const std::wstring& text) { AppendLine(text, true); }

void ConverterDialogLogic::AppendLine(const std::wstring& text, bool paint) {
  if (m_view.LineCount() >= kMaxInfoLines) m_view.DeleteLine(0);
  m_view.AddLine(text);
  if (!paint) return;
  m_view.Repaint();
  m_view.SetTopLine(m_view.LineCount() - 1);
}
