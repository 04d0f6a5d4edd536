// The main window's rules: modes, rate, file choice, playing, About, Help, and the conversion
// jobs with their progress display. Runs on the window's thread except the job bodies.
#pragma once

#include <string>

#include "ansi_codec.h"
#include "converter.h"
#include "converter_view.h"
#include "desktop.h"
#include "drop_rules.h"
#include "file_dialogs.h"
#include "job_life.h"
#include "job_runtime.h"
#include "winui/power_request.h"
#include "winui/taskbar_progress.h"
#include "library_paths.h"
#include "modes.h"

inline constexpr wchar_t kConverterCaption[] = L"PMP Orvina Tool";
inline constexpr wchar_t kConversionEnded[] = L"Conversion ended!";
inline constexpr wchar_t kMustSupplyInput[] = L"Must supply input file!";
inline constexpr wchar_t kMustSupplyOutput[] = L"Must supply output file!";
inline constexpr wchar_t kCannotPlay[] = L"Can't find program to display this file";
inline constexpr wchar_t kNoImageInfoLine[] = L"The input is not a picture the converter can read; nothing was converted.";
inline constexpr wchar_t kDropDuringJob[] =
    L"A file dropped while a conversion runs is not taken; drop it again once the conversion has ended.";
inline constexpr wchar_t kDropDuringBrowse[] =
    L"A file dropped while a file dialog is open is not taken; close the dialog first.";
inline constexpr wchar_t kOutputIsInput[] = L"The output file is the input file; nothing was converted. Choose another output.";
inline constexpr wchar_t kAboutCaption[] = L"About";
inline constexpr wchar_t kAboutText[] =
    L"File Name : PMP Orvina Tool\nCopyright (C) 2004 Orvina Team\nVersion : V0.3.2\nDate : 2004-12-17";
inline constexpr int kMaxInfoLines = 32000;
// Lines of one timer tick that are painted one by one; the rest are painted together.
inline constexpr int kPaintedLinesPerTick = 50;
inline constexpr int kEndStepPauseMs = 100;
// What the system tells whoever asks why the computer does not sleep.
inline constexpr wchar_t kAwakeReason[] = L"Converting media";
inline constexpr int kEndSessionWaitMs = 3000;
// A stop that came before the library had the job is asked again this often while the session ends.
inline constexpr int kEndSessionStopRepeatMs = 100;

struct ConverterPorts {
  Converter& converter;
  FileChooser& files;
  MessageBoxes& boxes;
  Shell& shell;
  TrackPicker& tracks;
  JobStarter& jobs;
  Clock& clock;
  const AnsiCodec& codec;
  FileNames& names;
  winui::PowerRequests& power;
  winui::TaskbarProgress& taskbar;
};

class ConverterDialogLogic {
 public:
  ConverterDialogLogic(ConverterView& view, const ConverterPorts& ports) : m_view(view), m_ports(ports) {}

  void OnInitDialog();
  void OnMode(int mode);
  void OnRate8K();
  void OnRate16K();
  void OnBrowseInput();
  void OnBrowseOutput();
  void OnPlayInput();
  void OnPlayOutput();
  void OnAbout();
  void OnHelp();
  void OnConvert();
  void OnStop();
  void OnTimer();
  // Files dropped on the window; spot is where.
  void OnDropFiles(DropSpot spot, const std::vector<DroppedFile>& files);
  // "Exit", Escape and the close box. True when the dialog may end now; while a job holds the
  // window it ends once the job's end steps are done.
  bool OnExit();
  bool OnCancel();
  // Windows is ending the session and ends the process when this returns: a Media or CD job is
  // stopped and waited for, at most kEndSessionWaitMs, so its engine ends and its temporary file
  // goes first.
  void OnEndSession();

  void EnableControls(bool enable);
  void AddInfoLine(const std::wstring& text);

  // The job bodies, on the job thread.
  void MediaJobThread();
  void CdJobThread();
  void ImageJobThread();

  int m_nMode = kModeNone;
  int m_nSampleRate = 0;
  std::wstring m_strInputPath;
  std::wstring m_strOutputPath;

 private:
  // A job, or a Browse dialog whose answer is yet to be stored: the mode, the rate and the paths
  // stay as they are and nothing starts, whoever sends the click.
  bool Held() const { return m_job.Holds() || m_browsing; }
  void ShowStandardMessage(const std::wstring& text);
  void SetRateChecks(bool rate8K, bool rate16K);
  // Puts back the checks a click may have changed while the mode and rate are held.
  void RestoreChecks();
  void PlayEditBox(int id);
  void StopLibraryJob();
  // AddInfoLine, or without its repaint and scroll while the list's redraw is held.
  void AppendLine(const std::wstring& text, bool paint);
  // Steps 2 to 9 of every job around its conversion call.
  // conversion gives true when the library reports the output written.
  void RunJobSteps(const std::function<bool()>& conversion);
  // Convert: the system stays awake and the taskbar button shows the progress.
  void BeginLongWork();
  // The end message: the system may sleep, and the button shows the error state after a failed
  // conversion until the next Convert, nothing otherwise.
  void EndLongWork(bool failed);
  bool OnWindowThread(const std::function<void()>& task) { return m_view.RunOnWindowThread(task); }
  // The library's forms of the job's paths, or false with the window told why there are none.
  bool PrepareLibraryPaths();
  // An output written under a stand-in name takes the chosen one once the job has ended well.
  void TakeTheChosenOutputName();

  ConverterView& m_view;
  ConverterPorts m_ports;
  bool m_rate8KChecked = false;
  bool m_rate16KChecked = false;
  // Window thread only.
  JobLife m_job;
  bool m_browsing = false;
  // Set at Convert, read by the job thread.
  LibraryPath m_libraryInput;
  LibraryPath m_libraryOutput;
  // From Convert to the end message, on the window's thread, which the older systems' fallback needs.
  std::unique_ptr<winui::PowerRequest> m_awake;
  int m_progress = 0;
};
