// A press on Convert from the moment it starts a job to the job's end: its files one after another
// on a thread of their own, the timer's ticks, Stop, the window's close and the session's end.
// The runner reaches the window only through JobWindow.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "job_life.h"
#include "job_window.h"
#include "orvina/batch/batch_lines.h"
#include "orvina/batch/batch_plan.h"
#include "orvina/library/library_paths.h"
#include "orvina/library/message_cursor.h"
#include "orvina/ports/ansi_codec.h"
#include "orvina/ports/cd_device.h"
#include "orvina/ports/converter.h"
#include "orvina/ports/file_names.h"
#include "orvina/ports/file_system.h"
#include "orvina/ports/job_runtime.h"
#include "winui/ports/power_request.h"
#include "winui/ports/taskbar_progress.h"

inline constexpr wchar_t kNoImageInfoLine[] = L"The input is not a picture the converter can read; nothing was converted.";
// What the system tells whoever asks why the computer does not sleep.
inline constexpr wchar_t kAwakeReason[] = L"Converting media";
inline constexpr int kEndSessionWaitMs = 3000;
// A stop that came before the library had the job is asked again this often while the session ends.
inline constexpr int kEndSessionStopRepeatMs = 100;

struct JobPorts {
  Converter& converter;
  JobStarter& jobs;
  const AnsiCodec& codec;
  FileSystem& fileSystem;
  FileNames& names;
  winui::PowerRequests& power;
  winui::TaskbarProgress& taskbar;
};

// Everything a job takes from the press, so that its thread reads nothing of the window.
struct JobOrder {
  int mode;
  int sampleRate;
  BatchPlan plan;
  // Skipped for each existing output the user keeps; Stopped for every other file until it has run.
  std::vector<FileOutcome> outcomes;
  // The drive and disc the track dialog read last, for a CD job.
  CdHandle drive;
  CdromToc disc;
};

// What a press handed to the runner came to.
struct JobStart {
  bool started = false;
  // Why a single file cannot go to the library; empty when nothing was refused.
  std::wstring refusal;
  // A path too long for the record, or an output that is the input, is told in the list; a path
  // the code page cannot take, in a box.
  bool refusalInList = false;
};

class JobRunner {
 public:
  JobRunner(JobWindow& window, const JobPorts& ports) : m_window(window), m_ports(ports) {}

  // A job holds the window from the press until its end steps are done.
  bool Holds() const { return m_job.Holds(); }
  // Convert, once the plan is fixed and any question answered: holds the controls, keeps the
  // system awake, shows the progress on the taskbar button and starts the job's thread.
  JobStart Start(JobOrder order);
  // Stop, with or without a job: the running call ends and no further file starts. The library
  // stops the Media and CD calls of mode only; a picture finishes.
  void Stop(int mode);
  // Exit, Escape or the close box while a job holds the window: the window ends with result once
  // the job's end steps are done.
  void Close(int result) { m_job.AskClose(result); }
  // One tick of the window's timer while the job's timer runs: the whole job's percent, then each
  // message the library has linked since the last tick. False, with nothing shown, otherwise.
  bool Tick(const std::function<void(int)>& showPercent, const std::function<void(const std::wstring&)>& showMessage);
  // Windows is ending the session and ends the process when this returns: the running job, a
  // picture's too, is stopped and waited for, at most kEndSessionWaitMs, so its engine ends and its
  // temporary file goes first.
  void EndSession();

 private:
  // The one place a file's library paths are found: at the press for a single file, as each file
  // of a batch starts.
  LibraryJobPaths LibraryPathsOf(int mode, const BatchFile& file);
  // Each message the library has linked since the cursor last moved, in chain order.
  void ShowNewMessages(const std::function<void(const std::wstring&)>& showMessage);
  // sessionEnds when the process ends once the handler returns.
  void StopJob(int mode, bool sessionEnds);
  void StopLibraryJob(int mode, bool sessionEnds);
  void BeginLongWork();
  // The system may sleep, and the button shows the error state after a failed file until the next
  // Convert, nothing otherwise.
  void EndLongWork(bool failed);

  // The job's thread (job_thread.cpp): the files of the press, one after another.
  void RunJob();
  // One file, exactly as a press on Convert with that file in the boxes converts it. Each returns
  // true when the next file starts.
  bool ConvertFile(std::size_t index);
  bool MediaJob(std::size_t index);
  bool CdJob(std::size_t index);
  bool ImageJob(std::size_t index);
  // The steps around one file's conversion call, which gives 0 when the file was converted.
  bool RunFileSteps(std::size_t index, const std::function<int()>& conversion);
  // Why a file of a batch cannot go to the library, empty when it can; finds its library paths.
  std::wstring FileRefusal(const BatchFile& file);
  // An output written under a stand-in name takes the chosen one once the job has ended well.
  // The failure line when it cannot, else empty.
  std::wstring TakeTheChosenOutputName();
  // After the last file: the summary of a batch, then the window's end.
  void EndJob();

  JobWindow& m_window;
  JobPorts m_ports;
  // Window's thread only.
  JobLife m_job;
  MessageCursor m_cursor;
  int m_progress = 0;  // the whole job's percent
  // From Convert to the end, on the window's thread, which the older systems' fallback needs.
  std::unique_ptr<winui::PowerRequest> m_awake;
  // Written at the press on the window's thread, before the job's thread exists. The job's thread
  // then writes each file's outcome as the file ends; the window's thread reads the outcomes only
  // in the tasks the job's thread hands it and waits for.
  JobOrder m_order = {};
  // Written at the press for a single file, by the job's thread as each file of a batch starts;
  // read by the job's thread, and by the window's thread in a task the job's thread waits for.
  LibraryPath m_libraryInput;
  LibraryPath m_libraryOutput;
};
