#include "converter_dialog_logic.h"
#include "conversion_records.h"
#include "info_cursor.h"
#include "orvina/cd/cd_discovery.h"
#include "path_rules.h"

void ConverterDialogLogic::MediaJobThread() {
  MediaConversionParam param =
      MakeMediaParam(m_libraryInput.text.c_str(), m_libraryOutput.text.c_str(), m_nSampleRate);
  RunJobSteps([&] { return m_ports.converter.MediaConversion(param); });
}

void ConverterDialogLogic::CdJobThread() {
  m_strInputPath = JobInputPath(kModeCd, m_strInputPath);
  m_strOutputPath = JobOutputPath(kModeCd, m_strOutputPath);
  CompactDiskConversionParam param =
      MakeCdParam(m_libraryInput.text.c_str(), m_libraryOutput.text.c_str(), g_hCdDevice, g_cdToc);
  RunJobSteps([&] { return m_ports.converter.CompactDiskConversion(param); });
}

void ConverterDialogLogic::ImageJobThread() {
  const ImageInfo* info = m_ports.converter.Image_Info(m_libraryInput.text.c_str());
  m_strOutputPath = JobOutputPath(kModeImage, m_strOutputPath);
  if (!info) {
    RunJobSteps([&] {
      OnWindowThread([&] { AddInfoLine(kNoImageInfoLine); });
      return false;
    });
    return;
  }
  ImageConversionParam param = MakeImageParam(m_libraryInput.text.c_str(), m_libraryOutput.text.c_str(), *info);
  RunJobSteps([&] { return m_ports.converter.ImageConversion(param); });
}

void ConverterDialogLogic::RunJobSteps(const std::function<bool()>& conversion) {
  bool call = false;
  bool converted = false;
  const bool window = OnWindowThread([&] {
    EnableControls(false);
    m_view.ResetList();
    call = m_job.MakeCall();
  });
  if (window && call) {
    converted = conversion();
    TakeTheChosenOutputName();
  }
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
    EndLongWork(!converted && !m_job.StopAsked());
    int closeResult = 0;
    if (m_job.End(closeResult))
      m_view.EndDialog(closeResult);
    else
      m_view.RunLater([this] { m_ports.boxes.Show(kConversionEnded, kConverterCaption, MessageIcon::None); });
  });
}
