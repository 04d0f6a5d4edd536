// The main window's rules: modes, rate, file choice, playing, About, Help, and the conversion
// jobs with their progress display. Runs on the window's thread except the job bodies.
#pragma once

#include <string>

#include "batch_lines.h"
#include "batch_plan.h"
#include "file_dialogs.h"
#include "job_life.h"
#include "library_paths.h"
#include "orvina/ports/ansi_codec.h"
#include "orvina/ports/converter.h"
#include "orvina/ports/converter_view.h"
#include "orvina/ports/desktop.h"
#include "orvina/ports/file_system.h"
#include "orvina/ports/job_runtime.h"
#include "orvina/rules/drop_rules.h"
#include "orvina/rules/modes.h"
#include "winui/power_request.h"
#include "winui/taskbar_progress.h"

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
  FileSystem& fileSystem;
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

  // The job's thread: the files of the press, one after another.
  void JobThread();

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
  // One file of the job, exactly as a press on Convert with that file in the boxes converts it.
  // Each returns true when the next file starts.
  bool ConvertFile(std::size_t index);
  bool MediaJob(std::size_t index);
  bool CdJob(std::size_t index);
  bool ImageJob(std::size_t index);
  // The steps around one file's conversion call, which gives 0 when the file was converted.
  bool RunFileSteps(std::size_t index, const std::function<int()>& conversion);
  // Why a file of a batch cannot go to the library, empty when it can; finds the file's library paths.
  std::wstring FileRefusal(const BatchFile& file);
  // After the last file: the summary of a batch, then the end message or the window's close.
  void EndJob();
  // Convert: the system stays awake and the taskbar button shows the progress.
  void BeginLongWork();
  // The end message: the system may sleep, and the button shows the error state after a failed
  // file until the next Convert, nothing otherwise.
  void EndLongWork(bool failed);
  bool OnWindowThread(const std::function<void()>& task) { return m_view.RunOnWindowThread(task); }
  // The library's forms of a single file's paths, or false with the window told why there are none.
  bool PrepareLibraryPaths(const BatchFile& file);
  // An output written under a stand-in name takes the chosen one once the job has ended well.
  void TakeTheChosenOutputName();

  ConverterView& m_view;
  ConverterPorts m_ports;
  bool m_rate8KChecked = false;
  bool m_rate16KChecked = false;
  // Window thread only.
  JobLife m_job;
  // Fixed at the press; the job thread writes each file's outcome as it ends.
  BatchPlan m_batch;
  std::vector<FileOutcome> m_outcomes;
  bool m_browsing = false;
  // Set at Convert for a single file, as each file starts for a batch; read by the job thread.
  LibraryPath m_libraryInput;
  LibraryPath m_libraryOutput;
  // From Convert to the end message, on the window's thread, which the older systems' fallback needs.
  std::unique_ptr<winui::PowerRequest> m_awake;
  // The whole job's percent.
  int m_progress = 0;
};
