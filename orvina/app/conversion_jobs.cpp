#include "converter_dialog_logic.h"
#include "conversion_records.h"
#include "info_cursor.h"
#include "orvina/cd/cd_discovery.h"
#include "path_rules.h"

void ConverterDialogLogic::MediaJobThread() {
  const std::string input = Ansi(m_strInputPath);
  const std::string output = Ansi(m_strOutputPath);
  MediaConversionParam param = MakeMediaParam(input.c_str(), output.c_str(), m_nSampleRate);
  RunJobSteps([&] { m_ports.converter.MediaConversion(param); });
}

void ConverterDialogLogic::CdJobThread() {
  m_strInputPath = WithCdaSuffix(m_strInputPath);
  m_strOutputPath = ConvertedOutputPath(kModeCd, m_strOutputPath);
  const std::string input = Ansi(m_strInputPath);
  const std::string output = Ansi(m_strOutputPath);
  CompactDiskConversionParam param = MakeCdParam(input.c_str(), output.c_str(), g_hCdDevice, g_cdToc);
  RunJobSteps([&] { m_ports.converter.CompactDiskConversion(param); });
}

void ConverterDialogLogic::ImageJobThread() {
  const std::string input = Ansi(m_strInputPath);
  const ImageInfo* info = m_ports.converter.Image_Info(input.c_str());
  m_strOutputPath = ConvertedOutputPath(kModeImage, m_strOutputPath);
  const std::string output = Ansi(m_strOutputPath);
  if (!info) {
    RunJobSteps([&] { OnWindowThread([&] { AddInfoLine(kNoImageInfoLine); }); });
    return;
  }
  ImageConversionParam param = MakeImageParam(input.c_str(), output.c_str(), *info);
  RunJobSteps([&] { m_ports.converter.ImageConversion(param); });
}

void ConverterDialogLogic::RunJobSteps(const std::function<void()>& conversion) {
  bool call = false;
  // The press has switched the controls to the job-running state already.
  const bool window = OnWindowThread([&] {
    m_view.ResetList();
    call = m_job.MakeCall();
  });
  if (window && call) conversion();
  OnWindowThread([&] {
    m_job.CallReturned();
    EnableControls(true);
  });
  // Lets the last ticks show the last messages.
  m_ports.clock.Sleep(kEndStepPauseMs);
  OnWindowThread([&] {
    m_view.StopTimer();
    m_job.TimerStopped();
    ResetInfoCursor();
  });
  m_ports.converter.KillInfoLink();
  // The job's last word to the window; the thread needs nothing of the window after it, so the
  // end message and whatever the user does next never wait for this thread.
  OnWindowThread([&] {
    int closeResult = 0;
    if (m_job.End(closeResult))
      m_view.EndDialog(closeResult);
    else
      m_view.RunLater([this] { m_ports.boxes.Show(kConversionEnded, kConverterCaption, MessageIcon::None); });
  });
}
