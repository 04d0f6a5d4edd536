// What runs on the job's thread. It touches the window and the job's state only through tasks it
// hands to the window's thread and waits for.
#include <algorithm>

#include "job_runner.h"
#include "orvina/library/conversion_records.h"
#include "orvina/rules/modes.h"

namespace {

constexpr int kNotConverted = 1;

}  // namespace

void JobRunner::RunJob() {
  std::size_t index = 0;
  do {
    while (m_order.outcomes[index] == FileOutcome::Skipped) ++index;
  } while (ConvertFile(index++));
  EndJob();
}

bool JobRunner::ConvertFile(std::size_t index) {
  // A single file's library paths were found at the press, which told any refusal.
  const std::wstring refusal = m_order.plan.batch ? FileRefusal(m_order.plan.files[index]) : std::wstring();
  if (!refusal.empty())
    return RunFileSteps(index, [&] {
      m_window.RunOnWindowThread([&] { m_window.AddLine(refusal); });
      return kNotConverted;
    });
  if (m_order.mode == kModeMedia) return MediaJob(index);
  if (m_order.mode == kModeCd) return CdJob(index);
  return ImageJob(index);
}

std::wstring JobRunner::FileRefusal(const BatchFile& file) {
  // A refused file leaves no stand-in of an earlier file to rename.
  m_libraryInput = {};
  m_libraryOutput = {};
  // The list was fixed at the press; a file may have gone since.
  if (m_order.mode != kModeCd && !m_ports.fileSystem.IsFile(file.input))
    return L"Failed: " + file.input + L" is no longer there.";
  LibraryJobPaths paths = LibraryPathsOf(m_order.mode, file);
  if (!paths.refusal.empty()) return L"Failed: " + paths.refused + L". " + paths.refusal;
  m_libraryInput = std::move(paths.input);
  m_libraryOutput = std::move(paths.output);
  return {};
}

bool JobRunner::MediaJob(std::size_t index) {
  MediaConversionParam param =
      MakeMediaParam(m_libraryInput.text.c_str(), m_libraryOutput.text.c_str(), m_order.sampleRate);
  return RunFileSteps(index, [&] { return m_ports.converter.MediaConversion(param); });
}

bool JobRunner::CdJob(std::size_t index) {
  CompactDiskConversionParam param =
      MakeCdParam(m_libraryInput.text.c_str(), m_libraryOutput.text.c_str(), m_order.drive, m_order.disc);
  return RunFileSteps(index, [&] { return m_ports.converter.CompactDiskConversion(param); });
}

bool JobRunner::ImageJob(std::size_t index) {
  const ImageInfo* info = m_ports.converter.Image_Info(m_libraryInput.text.c_str());
  if (!info) {
    return RunFileSteps(index, [&] {
      m_window.RunOnWindowThread([&] { m_window.AddLine(kNoImageInfoLine); });
      return kNotConverted;
    });
  }
  ImageConversionParam param = MakeImageParam(m_libraryInput.text.c_str(), m_libraryOutput.text.c_str(), *info);
  return RunFileSteps(index, [&] { return m_ports.converter.ImageConversion(param); });
}

bool JobRunner::RunFileSteps(std::size_t index, const std::function<int()>& conversion) {
  const BatchPlan& plan = m_order.plan;
  bool call = false;
  const bool window = m_window.RunOnWindowThread([&] {
    // The list is emptied once, when the job starts; skipped files say so first.
    if (m_job.File() == 1) {
      m_window.ResetList();
      for (const std::wstring& line : plan.leftOut) m_window.AddLine(line);
      for (std::size_t i = 0; i < m_order.outcomes.size(); ++i)
        if (m_order.outcomes[i] == FileOutcome::Skipped) m_window.AddLine(SkippedLine(plan.files[i].input));
    }
    call = m_job.MakeCall();
    if (call && plan.batch) m_window.AddLine(FileLine(index, plan.files.size(), plan.files[index].input));
  });
  int status = kNotConverted;
  std::wstring nameFailure;
  if (window && call) {
    status = conversion();
    if (status == 0) nameFailure = TakeTheChosenOutputName();
    if (!nameFailure.empty()) status = kNotConverted;
  }
  bool stopped = false;
  bool last = true;
  // The press switched the controls to the job-running state; the last file switches them back.
  m_window.RunOnWindowThread([&] {
    m_job.CallReturned();
    // A picture's call cannot be stopped; it ends converted or failed.
    stopped = m_job.StopAsked() && m_order.mode != kModeImage;
    last = m_job.LastFile();
    if (last) m_window.HoldControls(false);
  });
  m_window.RunOnWindowThread([&] {
    // A tick may not have come since the call returned: one more shows the file's last lines and
    // progress, so the next file starts at once instead of waiting for the timer.
    m_window.Tick();
    // After the library's last lines of the file, which the tick showed: the failure ends them.
    if (!nameFailure.empty()) m_window.AddLine(nameFailure);
    m_window.StopTimer();
    m_job.TimerStopped();
    m_cursor.Reset();
  });
  m_ports.converter.KillInfoLink();
  // A file whose output was written is converted, whether or not a stop came as its call returned.
  m_order.outcomes[index] = !call        ? FileOutcome::Stopped
                            : status == 0 ? FileOutcome::Converted
                            : stopped     ? FileOutcome::Stopped
                                          : FileOutcome::Failed;
  if (last) return false;
  // A stop or a close may have come since the call returned.
  bool next = false;
  m_window.RunOnWindowThread([&] {
    next = m_job.NextFile();
    if (next)
      m_window.StartTimer();
    else
      m_window.HoldControls(false);
  });
  return next;
}

std::wstring JobRunner::TakeTheChosenOutputName() {
  const LibraryPath& output = m_libraryOutput;
  if (output.written.empty() || !m_ports.names.Exists(output.written)) return {};
  if (m_ports.names.Replace(output.written, output.chosen)) return {};
  std::wstring line = L"Failed: the converted file could not take the name " + output.chosen +
                      L"; that file may be open in another program or read-only.";
  line += m_ports.names.Remove(output.written) ? L" The converted file was removed."
                                               : L" The converted file is left as " + output.written + L".";
  return line;
}

void JobRunner::EndJob() {
  // The job's last word to the window; the thread needs nothing of the window after it, so the
  // end message and whatever the user does next never wait for this thread.
  m_window.RunOnWindowThread([&] {
    if (m_order.plan.batch) {
      std::vector<std::wstring> inputs;
      for (const BatchFile& file : m_order.plan.files) inputs.push_back(file.input);
      for (const std::wstring& line : SummaryLines(inputs, m_order.outcomes)) m_window.AddLine(line);
    }
    // The whole batch ends in the error state when any of its files failed.
    EndLongWork(std::count(m_order.outcomes.begin(), m_order.outcomes.end(), FileOutcome::Failed) > 0);
    int closeResult = 0;
    const bool close = m_job.End(closeResult);
    m_window.JobEnded(close ? std::optional<int>(closeResult) : std::nullopt);
  });
}
