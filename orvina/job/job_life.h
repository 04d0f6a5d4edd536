// A job's life as the main window sees it: the files of one press converted one after another,
// each through the same states. Only the window's thread touches it; the job thread reaches it
// through tasks it hands to that thread. An event from any state but its own changes nothing.
//
//   Idle -Start(n)[n >= 1]-> WaitingForCall (file 1)
//   WaitingForCall -MakeCall[!stop && !close]-> Polling -CallReturned-> ShowingLast
//   WaitingForCall -CallReturned[stop || close]-> ShowingLast, with no call made
//   WaitingForCall -Abandon-> Idle, when the job's thread could not start
//   ShowingLast -TimerStopped-> TimerOff
//   TimerOff -NextFile[k < n && !stop && !close]-> WaitingForCall (file k + 1)
//   TimerOff -End-> Idle
#pragma once

enum class JobState {
  Idle,            // no job: every click takes effect
  WaitingForCall,  // the window holds and ticks while file k is prepared; its call is not made yet
  Polling,         // the library's call for file k runs; the window's ticks show its progress and messages
  ShowingLast,     // the call has returned; the window's last ticks show its last messages
  TimerOff,        // the window's timer is stopped; the library discards file k's messages
};

class JobLife {
 public:
  // A job holds the mode, the rate, the paths and the Convert button in every state but Idle.
  bool Holds() const { return m_state != JobState::Idle; }
  bool TimerRuns() const { return Holds() && m_state != JobState::TimerOff; }
  // The library has the call, or is about to get it, so a stop must reach the library.
  bool CallPending() const { return m_state == JobState::WaitingForCall || m_state == JobState::Polling; }
  // A stop asked while the call runs is asked again until the call returns, so a stop that came
  // before the library had registered the job is not lost.
  bool RepeatStop() const { return m_stopAsked && m_state == JobState::Polling; }
  bool StopAsked() const { return m_stopAsked; }
  bool Closing() const { return m_closeResult != 0; }
  // The library's call for the running file has been made; until then the library's progress is
  // still that of the call before.
  bool CallMade() const { return m_called; }
  // File k of n, counted from 1.
  int File() const { return m_file; }
  // The whole job's progress: the files done and the running file's percent, over the file count;
  // 0 without a job.
  int Percent(int filePercent) const;
  // No file starts after this one.
  bool LastFile() const { return m_file == m_files || m_stopAsked || Closing(); }

  // Convert: file 1 of files starts, with the timer started.
  bool Start(int files);
  // Stop while a job holds the window: the running call ends and no further file starts.
  void AskStop() { m_stopAsked = Holds(); }
  // Escape, the close box or Exit while a job holds the window; result is the dialog's.
  void AskClose(int result);
  // The job thread is about to make its call; false when a stop or close came first.
  bool MakeCall();
  // The call has returned, or was never made because a stop or close came first.
  bool CallReturned();
  bool TimerStopped();
  // The next file starts, with the timer started again; false after the last file.
  bool NextFile();
  // Back to Idle once the last file's timer is stopped. True when the window must close now, with
  // closeResult.
  bool End(int& closeResult);
  // Back to Idle from the first file's preparation, when no thread came to run the job.
  bool Abandon();

 private:
  JobState m_state = JobState::Idle;
  int m_file = 0;
  int m_files = 0;
  bool m_stopAsked = false;
  bool m_called = false;
  int m_closeResult = 0;  // 0 while no close was asked
};
