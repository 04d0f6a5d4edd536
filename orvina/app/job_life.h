// A job's life as the main window sees it: the files of one press converted one after another,
// each through the same states. Only the window's thread touches it; the job thread reaches it
// through tasks it hands to that thread.
//
//   Idle -Start(n)-> Starting -MakeCall-> Converting -CallReturned-> Ending -TimerStopped-> Discarding -End-> Idle
//   Starting -CallReturned-> Ending, with no call, when a stop or a close came first.
//   Discarding -NextFile-> Starting of file k+1, while k < n and neither a stop nor a close was asked.
#pragma once

enum class JobState {
  Idle,        // no job: every click takes effect
  Starting,    // file k is being prepared; its call is not made yet
  Converting,  // the library's call for file k runs
  Ending,      // the call has returned; the last ticks show the last messages
  Discarding,  // the timer is stopped; the library discards file k's messages
};

class JobLife {
 public:
  // A job holds the mode, the rate, the paths and the Convert button in every state but Idle.
  bool Holds() const { return m_state != JobState::Idle; }
  bool TimerRuns() const { return Holds() && m_state != JobState::Discarding; }
  // The library has the call, or is about to get it, so a stop must reach the library.
  bool CallPending() const { return m_state == JobState::Starting || m_state == JobState::Converting; }
  // A stop asked while the call runs is asked again until the call returns, so a stop that came
  // before the library had registered the job is not lost.
  bool RepeatStop() const { return m_stopAsked && m_state == JobState::Converting; }
  bool StopAsked() const { return m_stopAsked; }
  bool Closing() const { return m_closeResult != 0; }
  // File k of n, counted from 1.
  int File() const { return m_file; }
  int Files() const { return m_files; }
  // The whole job's progress: the files done and the running file's percent, over the file count.
  int Percent(int filePercent) const { return ((m_file - 1) * 100 + filePercent) / m_files; }
  // No file starts after this one.
  bool LastFile() const { return m_file == m_files || m_stopAsked || Closing(); }

  // Convert: file 1 of files starts, with the timer started.
  void Start(int files);
  // Stop while a job holds the window: the running call ends and no further file starts.
  void AskStop() { m_stopAsked = Holds(); }
  // Escape, the close box or Exit while a job holds the window; result is the dialog's.
  void AskClose(int result);
  // The job thread is about to make its call; false when a stop or close came first.
  bool MakeCall();
  // The call has returned, or was never made.
  void CallReturned() { m_state = JobState::Ending; }
  void TimerStopped() { m_state = JobState::Discarding; }
  // The next file starts, with the timer started again; false after the last file.
  bool NextFile();
  // Back to Idle. True when the window must close now, with closeResult.
  bool End(int& closeResult);

 private:
  JobState m_state = JobState::Idle;
  int m_file = 0;
  int m_files = 0;
  bool m_stopAsked = false;
  int m_closeResult = 0;  // 0 while no close was asked
};
