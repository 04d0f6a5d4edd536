#include "converter_dialog_logic.h"
#include "conversion_records.h"
#include "info_cursor.h"
#include "orvina/cd/cd_discovery.h"
#include "path_rules.h"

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
  m_strInputPath = file.input;
  m_strOutputPath = file.output;
  const std::wstring refusal = FileRefusal(file);
  if (!refusal.empty())
    return RunFileSteps(index, [&] {
      OnWindowThread([&] { AddInfoLine(refusal); });
      return kNotConverted;
    });
  if (m_nMode == kModeMedia) return MediaJob(index);
  if (m_nMode == kModeCd) return CdJob(index);
  return ImageJob(index);
}

std::wstring ConverterDialogLogic::FileRefusal(const BatchFile& file) const {
  // A typed file goes to the library as it always has; the press refused what the code page cannot hold.
  if (!m_batch.batch) return {};
  // The list was fixed at the press; a file may have gone since.
  if (m_nMode != kModeCd && !m_ports.fileSystem.IsFile(file.input)) return L"Failed: " + file.input + L" is no longer there.";
  for (const std::wstring& path : {file.input, ConvertedOutputPath(m_nMode, file.output)})
    if (!m_ports.codec.ToAnsi(path)) return L"Failed: the converter cannot take the characters of " + path + L" on this system.";
  return {};
}

bool ConverterDialogLogic::MediaJob(std::size_t index) {
  const std::string input = Ansi(m_strInputPath);
  const std::string output = Ansi(m_strOutputPath);
  MediaConversionParam param = MakeMediaParam(input.c_str(), output.c_str(), m_nSampleRate);
  return RunFileSteps(index, [&] { return m_ports.converter.MediaConversion(param); });
}

bool ConverterDialogLogic::CdJob(std::size_t index) {
  m_strInputPath = WithCdaSuffix(m_strInputPath);
  m_strOutputPath = ConvertedOutputPath(kModeCd, m_strOutputPath);
  const std::string input = Ansi(m_strInputPath);
  const std::string output = Ansi(m_strOutputPath);
  CompactDiskConversionParam param = MakeCdParam(input.c_str(), output.c_str(), g_hCdDevice, g_cdToc);
  return RunFileSteps(index, [&] { return m_ports.converter.CompactDiskConversion(param); });
}

bool ConverterDialogLogic::ImageJob(std::size_t index) {
  const std::string input = Ansi(m_strInputPath);
  const ImageInfo* info = m_ports.converter.Image_Info(input.c_str());
  m_strOutputPath = ConvertedOutputPath(kModeImage, m_strOutputPath);
  const std::string output = Ansi(m_strOutputPath);
  if (!info) {
    return RunFileSteps(index, [&] {
      OnWindowThread([&] { AddInfoLine(kNoImageInfoLine); });
      return kNotConverted;
    });
  }
  ImageConversionParam param = MakeImageParam(input.c_str(), output.c_str(), *info);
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
  const int status = window && call ? conversion() : kNotConverted;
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
    int closeResult = 0;
    if (m_job.End(closeResult))
      m_view.EndDialog(closeResult);
    else
      m_view.RunLater([this] { m_ports.boxes.Show(kConversionEnded, kConverterCaption, MessageIcon::None); });
  });
}
