// The main window's rules: modes, rate, file choice, drops, playing, About, Help, and Convert,
// Stop and Exit, which hand the job to a JobRunner. Runs on the window's thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orvina/cd/cd_discovery.h"
#include "orvina/job/job_runner.h"
#include "orvina/ports/converter_view.h"
#include "orvina/ports/desktop.h"
#include "orvina/ports/file_system.h"
#include "orvina/rules/drop_rules.h"
#include "orvina/rules/modes.h"
#include "window_texts.h"

struct WindowPorts {
  FileChooser& files;
  MessageBoxes& boxes;
  Shell& shell;
  TrackPicker& tracks;
  FileSystem& fileSystem;
};

class ConverterDialogLogic : private JobWindow {
 public:
  // disc is the drive and disc the track dialog read last, which a CD job takes at its press.
  ConverterDialogLogic(ConverterView& view, const WindowPorts& ports, const JobPorts& jobPorts, const CdSession& disc)
      : m_view(view), m_ports(ports), m_disc(disc), m_runner(*this, jobPorts) {}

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
  // window it ends once the job's end steps are done, while a dialog or box shown from a handler
  // is up, once that is gone, and the handler that showed it starts nothing more.
  bool OnExit();
  bool OnCancel();
  // Windows is ending the session and ends the process when this returns.
  void OnEndSession() { m_runner.EndSession(); }

  void AddInfoLine(const std::wstring& text);

  // Written on the window's thread only.
  int m_nMode = kModeNone;
  int m_nSampleRate = 0;
  std::wstring m_strInputPath;
  std::wstring m_strOutputPath;

 private:
  // A job, or a dialog or message box shown from a handler that has not returned yet, or the
  // window's end: the mode, the rate and the paths stay as they are and nothing starts, whoever
  // sends the click.
  bool Held() const { return m_runner.Holds() || m_modal || m_closeResult.has_value(); }
  void ShowStandardMessage(const std::wstring& text);
  Answer AskStandardQuestion(const std::wstring& text);
  // Every dialog and box a handler shows: other programs' clicks still arrive while it is up.
  void ShowModal(const std::function<void()>& show);
  bool CloseAfterTheBox(int result);
  void EndWindow(int result);
  void StoreEditBoxes();
  void SetRateChecks(bool rate8K, bool rate16K);
  // Puts back the checks a click may have changed while the mode and rate are held.
  void RestoreChecks();
  void PlayEditBox(int id);
  void EnableControls(bool enable);
  // AddInfoLine, or without its repaint and scroll while the list's redraw is held.
  void AppendLine(const std::wstring& text, bool paint);
  // Puts the lines and progress the job's thread handed over into the list and the bar, at once.
  void ShowJobLines();

  // JobWindow
  bool RunOnWindowThread(const std::function<void()>& task) override { return m_view.RunOnWindowThread(task); }
  void ResetList() override;
  // Adding a line to a drawn list costs milliseconds, which the job's thread would wait for between
  // two files: its lines and its last tick's progress are kept until the next tick or the job's end.
  void AddLine(const std::wstring& text) override { m_jobLines.push_back(text); }
  void HoldControls(bool held) override { EnableControls(!held); }
  void Tick() override;
  void StartTimer() override { m_view.StartTimer(); }
  void StopTimer() override { m_view.StopTimer(); }
  void JobEnded(std::optional<int> closeResult) override;

  ConverterView& m_view;
  WindowPorts m_ports;
  const CdSession& m_disc;
  bool m_rate8KChecked = false;
  bool m_rate16KChecked = false;
  bool m_modal = false;
  // The dialog's result once a close has been asked while a box was up.
  std::optional<int> m_closeResult;
  // The output box's text as the last drop on it left it; empty once Browse or a mode replaced it.
  std::wstring m_droppedOutput;
  // What the job's thread handed over for the list and the bar and is not shown yet.
  std::vector<std::wstring> m_jobLines;
  std::optional<int> m_jobPercent;
  JobRunner m_runner;
};
