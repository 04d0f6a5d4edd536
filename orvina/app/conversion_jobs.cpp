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
  m_strOutputPath = WithExtension(m_strOutputPath, L"mp3");
  const std::string input = Ansi(m_strInputPath);
  const std::string output = Ansi(m_strOutputPath);
  CompactDiskConversionParam param = MakeCdParam(input.c_str(), output.c_str(), g_hCdDevice, g_cdToc);
  RunJobSteps([&] { m_ports.converter.CompactDiskConversion(param); });
}

void ConverterDialogLogic::ImageJobThread() {
  const std::string input = Ansi(m_strInputPath);
  const ImageInfo* info = m_ports.converter.Image_Info(input.c_str());
  m_strOutputPath = WithExtension(m_strOutputPath, L"jpg");
  const std::string output = Ansi(m_strOutputPath);
  if (!info) {
    RunJobSteps([&] { OnWindowThread([&] { AddInfoLine(kNoImageInfoLine); }); });
    return;
  }
  ImageConversionParam param = MakeImageParam(input.c_str(), output.c_str(), *info);
  RunJobSteps([&] { m_ports.converter.ImageConversion(param); });
}

void ConverterDialogLogic::RunJobSteps(const std::function<void()>& conversion) {
  bool closing = true;  // stays so when the window is already gone
  OnWindowThread([&] {
    EnableControls(false);
    m_view.ResetList();
    closing = m_closeRequested;
  });
  // A close that came before the call could ask the library to stop would otherwise wait for the whole job.
  if (!closing) conversion();
  OnWindowThread([&] { EnableControls(true); });
  // Lets the last ticks show the last messages.
  m_ports.clock.Sleep(kEndStepPauseMs);
  OnWindowThread([&] {
    m_view.StopTimer();
    m_timerRunning = false;
    ResetInfoCursor();
  });
  m_ports.converter.KillInfoLink();
  closing = true;
  OnWindowThread([&] { closing = m_closeRequested; });
  if (!closing) m_ports.boxes.Show(kConversionEnded, kConverterCaption, MessageIcon::None);
  OnWindowThread([&] {
    m_jobRunning = false;
    if (m_closeRequested) m_view.EndDialog(m_closeResult);
  });
}
