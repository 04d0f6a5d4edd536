#include "converter_dialog_logic.h"

#include <algorithm>

#include "conversion_records.h"
#include "info_cursor.h"
#include "orvina/cd/cd_discovery.h"
#include "orvina/rules/path_rules.h"

namespace {

constexpr int kNotConverted = 1;

}  // namespace

void ConverterDialogLogic::JobThread() {
  std::size_t index = 0;
  do {
    while (m_outcomes[index] == FileOutcome::Skipped) ++index;
  } while (ConvertFile(index++));
  EndJob();
}

bool ConverterDialogLogic::ConvertFile(std::size_t index) {
  const BatchFile& file = m_batch.files[index];
  m_strInputPath = JobInputPath(m_nMode, file.input);
  m_strOutputPath = ConvertedOutputPath(m_nMode, file.output);
  // A single file's library paths were found at the press, which told any refusal in a box.
  const std::wstring refusal = m_batch.batch ? FileRefusal(file) : std::wstring();
  if (!refusal.empty())
    return RunFileSteps(index, [&] {
      OnWindowThread([&] { AddInfoLine(refusal); });
      return kNotConverted;
    });
  if (m_nMode == kModeMedia) return MediaJob(index);
  if (m_nMode == kModeCd) return CdJob(index);
  return ImageJob(index);
}

std::wstring ConverterDialogLogic::FileRefusal(const BatchFile& file) {
  // A refused file leaves no stand-in of an earlier file to rename.
  m_libraryInput = {};
  m_libraryOutput = {};
  // The list was fixed at the press; a file may have gone since.
  if (m_nMode != kModeCd && !m_ports.fileSystem.IsFile(file.input)) return L"Failed: " + file.input + L" is no longer there.";
  LibraryJobPaths paths = JobPathsForLibrary(m_strInputPath, m_strOutputPath, m_ports.codec, m_ports.names);
  if (!paths.refusal.empty()) return L"Failed: " + paths.refused + L". " + paths.refusal;
  m_libraryInput = std::move(paths.input);
  m_libraryOutput = std::move(paths.output);
  return {};
}

bool ConverterDialogLogic::MediaJob(std::size_t index) {
  MediaConversionParam param =
      MakeMediaParam(m_libraryInput.text.c_str(), m_libraryOutput.text.c_str(), m_nSampleRate);
  return RunFileSteps(index, [&] { return m_ports.converter.MediaConversion(param); });
}

bool ConverterDialogLogic::CdJob(std::size_t index) {
  CompactDiskConversionParam param =
      MakeCdParam(m_libraryInput.text.c_str(), m_libraryOutput.text.c_str(), g_hCdDevice, g_cdToc);
  return RunFileSteps(index, [&] { return m_ports.converter.CompactDiskConversion(param); });
}

bool ConverterDialogLogic::ImageJob(std::size_t index) {
  const ImageInfo* info = m_ports.converter.Image_Info(m_libraryInput.text.c_str());
  if (!info) {
    return RunFileSteps(index, [&] {
      OnWindowThread([&] { AddInfoLine(kNoImageInfoLine); });
      return kNotConverted;
    });
  }
  ImageConversionParam param = MakeImageParam(m_libraryInput.text.c_str(), m_libraryOutput.text.c_str(), *info);
  return RunFileSteps(index, [&] { return m_ports.converter.ImageConversion(param); });
}

bool ConverterDialogLogic::RunFileSteps(std::size_t index, const std::function<int()>& conversion) {
  bool call = false;
  const bool window = OnWindowThread([&] {
    // The list is emptied once, when the job starts; skipped files say so first.
    if (m_job.File() == 1) {
      m_view.ResetList();
      for (std::size_t i = 0; i < m_outcomes.size(); ++i)
        if (m_outcomes[i] == FileOutcome::Skipped) AddInfoLine(SkippedLine(m_batch.files[i].input));
    }
    call = m_job.MakeCall();
    if (call && m_batch.batch) AddInfoLine(FileLine(index, m_batch.files.size(), m_batch.files[index].input));
  });
  int status = kNotConverted;
  if (window && call) {
    status = conversion();
    TakeTheChosenOutputName();
  }
  bool stopped = false;
  bool last = true;
  // The press switched the controls to the job-running state; the last file switches them back.
  OnWindowThread([&] {
    m_job.CallReturned();
    // A picture's call cannot be stopped; it ends converted or failed.
    stopped = m_job.StopAsked() && m_nMode != kModeImage;
    last = m_job.LastFile();
    if (last) EnableControls(true);
  });
  // Lets the last ticks show the last messages.
  m_ports.clock.Sleep(kEndStepPauseMs);
  OnWindowThread([&] {
    m_view.StopTimer();
    m_job.TimerStopped();
    ResetInfoCursor();
  });
  m_ports.converter.KillInfoLink();
  m_outcomes[index] = !call || stopped ? FileOutcome::Stopped
                      : status == 0    ? FileOutcome::Converted
                                       : FileOutcome::Failed;
  if (last) return false;
  // A stop or a close may have come since the call returned.
  bool next = false;
  OnWindowThread([&] {
    next = m_job.NextFile();
    if (next)
      m_view.StartTimer();
    else
      EnableControls(true);
  });
  return next;
}

void ConverterDialogLogic::EndJob() {
  // The job's last word to the window; the thread needs nothing of the window after it, so the
  // end message and whatever the user does next never wait for this thread.
  OnWindowThread([&] {
    if (m_batch.batch) {
      std::vector<std::wstring> inputs;
      for (const BatchFile& file : m_batch.files) inputs.push_back(file.input);
      for (const std::wstring& line : SummaryLines(inputs, m_outcomes)) AddInfoLine(line);
    }
    // The whole batch ends in the error state when any of its files failed.
    EndLongWork(std::count(m_outcomes.begin(), m_outcomes.end(), FileOutcome::Failed) > 0);
    int closeResult = 0;
    if (m_job.End(closeResult))
      m_view.EndDialog(closeResult);
    else
      m_view.RunLater([this] { m_ports.boxes.Show(kConversionEnded, kConverterCaption, MessageIcon::None); });
  });
}
