// One conversion job's life as the main window sees it. Only the window's thread touches it; the
// job thread reaches it through tasks it hands to that thread.
#pragma once

enum class JobPhase {
  Idle,     // no job: every click takes effect
  Running,  // from the press on Convert until the conversion call has returned
  Ending,   // the end steps, until the library has discarded its messages
  Closing,  // Running or Ending, and the window closes when the end steps are done
};

class JobLife {
 public:
  JobPhase Phase() const { return m_phase; }
  // A job holds the mode, the rate, the paths and the Convert button in every phase but Idle.
  bool Holds() const { return m_phase != JobPhase::Idle; }
  bool TimerRuns() const { return m_timerRuns; }
  // The library has the call, or is about to get it, so a stop must reach the library.
  bool CallPending() const { return Holds() && m_call != Call::Returned; }
  // A stop was asked while the call runs: it is asked again until the call returns, so a stop
  // that came before the library had registered the job is not lost.
  bool RepeatStop() const { return m_stopAsked && m_call == Call::Made; }
  bool StopAsked() const { return m_stopAsked; }

  // Convert: Idle to Running, with the timer started.
  void Start();
  // Stop while the call is pending.
  void AskStop() { m_stopAsked = true; }
  // Escape, the close box or Exit while a job holds the window.
  void AskClose(int result);
  // The job thread is about to make its call; false when a stop or close came first.
  bool MakeCall();
  // End step 4: the call has returned (or was never made).
  void CallReturned();
  // End step 6.
  void TimerStopped() { m_timerRuns = false; }
  // After end step 8: back to Idle. True when the window must close now, with closeResult.
  bool End(int& closeResult);

 private:
  enum class Call { NotYet, Made, Returned };

  JobPhase m_phase = JobPhase::Idle;
  Call m_call = Call::NotYet;
  bool m_stopAsked = false;
  bool m_timerRuns = false;
  int m_closeResult = 0;
};
