#include "job_runner.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "orvina/rules/modes.h"
#include "orvina/rules/path_rules.h"

JobStart JobRunner::Start(JobOrder order) {
  // A single file's paths are found here, so that a refusal comes before anything is held.
  LibraryJobPaths paths;
  if (!order.plan.batch) {
    paths = LibraryPathsOf(order.mode, order.plan.files[0]);
    if (!paths.refusal.empty()) return {false, paths.refusal, paths.inList};
  }
  const auto files = std::count(order.outcomes.begin(), order.outcomes.end(), FileOutcome::Stopped);
  // Held from here, before the thread exists, so a second press or a mode change cannot slip in.
  if (!m_job.Start(static_cast<int>(files))) return {};
  m_order = std::move(order);
  m_libraryInput = std::move(paths.input);
  m_libraryOutput = std::move(paths.output);
  m_window.HoldControls(true);
  BeginLongWork();
  m_window.StartTimer();
  if (m_ports.jobs.Start([this] { RunJob(); })) return {true, {}, false};
  m_window.StopTimer();
  m_job.Abandon();
  EndLongWork(false);
  m_window.HoldControls(false);
  return {};
}

LibraryJobPaths JobRunner::LibraryPathsOf(int mode, const BatchFile& file) {
  return JobPathsForLibrary(JobInputPath(mode, file.input), ConvertedOutputPath(mode, file.output), m_ports.codec,
                            m_ports.names, m_ports.fileSystem);
}

void JobRunner::Stop(int mode) { StopJob(mode, false); }

void JobRunner::StopJob(int mode, bool sessionEnds) {
  // In every mode a stop keeps the rest of a batch from starting.
  if (m_job.Holds()) {
    m_job.AskStop();
    // Once the call has returned the library's job is over; it may have discarded its messages.
    if (!m_job.CallPending()) return;
  }
  StopLibraryJob(mode, sessionEnds);
}

void JobRunner::StopLibraryJob(int mode, bool sessionEnds) {
  // A picture is left to finish, but not when the process is about to end under it: the library's
  // Media stop ends its engine then.
  if (mode == kModeMedia || (mode == kModeImage && sessionEnds)) m_ports.converter.StopMedia();
  if (mode == kModeCd) m_ports.converter.StopCD();
}

void JobRunner::EndSession() {
  if (!m_job.Holds()) return;
  // Between two files of a batch the stop keeps the next one from starting.
  StopJob(m_order.mode, true);
  // No timer tick comes while this handler waits, so the stop is repeated here.
  for (int waited = 0; waited < kEndSessionWaitMs; waited += kEndSessionStopRepeatMs) {
    if (m_ports.jobs.WaitForEnd(kEndSessionStopRepeatMs)) return;
    if (m_job.RepeatStop()) StopLibraryJob(m_order.mode, true);
  }
}

bool JobRunner::Tick(const std::function<void(int)>& showPercent,
                     const std::function<void(const std::wstring&)>& showMessage) {
  // A tick queued before the timer was stopped must not walk a chain that is being freed.
  if (!m_job.TimerRuns()) return false;
  if (m_job.RepeatStop()) StopLibraryJob(m_order.mode, false);
  const int percent = m_job.Percent(m_job.CallMade() ? m_ports.converter.Get_Progress() : 0);
  // The taskbar button is another process's to paint; it hears of changes only.
  if (percent != m_progress) {
    m_progress = percent;
    m_ports.taskbar.Normal(static_cast<std::uint64_t>(std::clamp(m_progress, 0, 100)), 100);
  }
  showPercent(m_progress);
  ShowNewMessages(showMessage);
  return true;
}

void JobRunner::ShowNewMessages(const std::function<void(const std::wstring&)>& showMessage) {
  m_cursor.ShowNewMessages(m_ports.converter.Get_Info_Head(), m_ports.converter.Get_Info_Tail(),
                           [&](const char* text) { showMessage(m_ports.codec.FromAnsi(text ? text : "")); });
}

void JobRunner::BeginLongWork() {
  m_awake = m_ports.power.Acquire(kAwakeReason, winui::StayAwake::System);
  m_progress = 0;
  m_ports.taskbar.Normal(0, 100);
}

void JobRunner::EndLongWork(bool failed) {
  m_awake.reset();
  if (failed)
    m_ports.taskbar.Error(static_cast<std::uint64_t>(std::clamp(m_progress, 0, 100)), 100);
  else
    m_ports.taskbar.Hide();
}
