/*
 * Runs the engine into a reserved temporary file and moves that file over the output only after a
 * finished run, a completely read track and a whole-file check. While the engine runs, a
 * JobListener takes its lines: progress goes on to the job, error lines are kept to name the cause
 * afterwards. RunIntoOutput then weighs the outcome, the listener, the feed and the state of the
 * output's drive in a fixed order, so that one reason is given. Failures leave through Fail; a
 * stop adds its own message instead.
 */
#include "converter/job/engine_job.h"

#include "converter/engine/engine_exit.h"
#include "converter/engine/engine_failure.h"
#include "converter/job/output_check.h"
#include "converter/job/output_faults.h"

#include <cstdint>
#include <cwchar>
#include <utility>

namespace {

constexpr std::size_t kMaxErrorLines = 20;

// Collects what the engine says: progress for the job, error lines for a failure message, and
// whether writing the output went wrong (the engine may still end with code 0 then).
class JobListener : public EngineListener {
 public:
  // The output here is the temporary file's path, since that is the file the engine is told to
  // write. A null progress is allowed and only means that nobody is told.
  JobListener(EngineProgress* progress, std::wstring output) : m_progress(progress), m_output(std::move(output)) {}
  void OnProgressLine(const std::wstring& line) override {
    if (m_progress) m_progress->OnProgressLine(line);
  }
  void OnLogLine(const std::wstring& line) override {
    const LogLine parsed = ParseLogLine(line);
    if (m_progress) m_progress->OnLogText(parsed.text);
    if (parsed.isError) {
      if (m_errorLines.size() < kMaxErrorLines) m_errorLines.push_back(parsed);
      // Outside the limit above on purpose: a write error in the 21st error line is no longer
      // kept, but still marks the output as failed.
      if (IsOutputError(parsed.text, m_output)) m_outputFailed = true;
    }
    if (!parsed.text.empty()) m_lastLine = parsed.text;
  }
  bool OutputFailed() const { return m_outputFailed; }
  // The error lines with the names of the components that said them, and their texts alone.
  const std::vector<LogLine>& ErrorLines() const { return m_errorLines; }
  std::vector<std::wstring> Errors() const {
    std::vector<std::wstring> texts;
    for (const LogLine& line : m_errorLines) texts.push_back(line.text);
    return texts;
  }
  // The engine's own words on a failure; its last line when it flagged none as an error.
  std::vector<std::wstring> Explanation() const {
    if (!m_errorLines.empty()) return Errors();
    if (!m_lastLine.empty()) return {m_lastLine};
    return {};
  }

 private:
  EngineProgress* m_progress;
  std::wstring m_output;
  std::vector<LogLine> m_errorLines;
  std::wstring m_lastLine;
  bool m_outputFailed = false;
};

std::wstring Seconds(double seconds) {
  wchar_t text[32];
  // A clock that went backwards gives "0.0" and not a negative time.
  std::swprintf(text, 32, L"%.1f", seconds < 0 ? 0.0 : seconds);
  return text;
}

void TellRetries(JobServices& services, const CdAudioFeed* feed) {
  if (feed == nullptr || feed->RetriedSectors() == 0) return;
  const std::uint32_t count = feed->RetriedSectors();
  services.messages.Add(std::to_wstring(count) + (count == 1 ? L" sector" : L" sectors") +
                        L" of the track needed retries.");
}

// A file whose ends cannot be read counts as not whole, so it never replaces an output.
bool IsWhole(OutputFiles& files, const std::wstring& temporary, const std::wstring& type) {
  const FileEndsRead read = files.ReadEnds(temporary, kFileEndBytes);
  return read.ends && IsWholeFile(type, *read.ends);
}

}  // namespace

bool RunIntoOutput(const std::wstring& output, const EngineJob& job, JobServices& services) {
  const Reserved reserved = services.files.ReserveTemporary(output);
  if (reserved.path.empty()) return Fail(services, ReserveFault(output, reserved.error, services.files.PlaceOf(output)));
  const std::wstring& temporary = reserved.path;

  JobListener listener(job.progress, temporary);
  // The limit has to be set before Run, as it is meant for the engine that Run starts.
  services.engine.LimitMemory(EngineMemoryLimit(services.machine, job.workBytes));
  const double start = services.clock.Seconds();
  const EngineResult result = services.engine.Run(job.arguments(temporary), listener, job.feed);
  const std::wstring took = Seconds(services.clock.Seconds() - start);
  TellRetries(services, job.feed);

  // A finished run still counts as failed when the listener saw a write error.
  const bool failed = result.outcome == EngineOutcome::Failed ||
                      (result.outcome == EngineOutcome::Finished && listener.OutputFailed());
  const bool finished = result.outcome == EngineOutcome::Finished && !failed && (!job.feed || job.feed->Complete());
  const bool whole = finished && IsWhole(services.files, temporary, job.type);
  // A write that failed is explained by the place it went to, as it was with the unfinished file.
  const bool writeFailed = (failed && ClassifyFailure(listener.Errors(), temporary) == FailureKind::OutputNotWritable) ||
                           (finished && !whole);
  // Asked before the removal below, because deleting the unfinished file gives its space back and
  // a full drive would no longer look full.
  const OutputPlace place = writeFailed ? services.files.PlaceOf(output) : OutputPlace{};
  // Covers every end but a whole file, also an engine that never started and a stopped one, so the
  // returns below leave no temporary file behind.
  if (!whole) services.files.Remove(temporary);
  const std::wstring writeFault =
      writeFailed ? EngineWriteFault(output, place, services.files.PlaceOf(output)) : std::wstring();
  switch (result.outcome) {
    case EngineOutcome::NotStarted:
      return Fail(services, result.problem);
    case EngineOutcome::Stopped:
      services.messages.Add(L"Stopped after " + took + L" seconds; the output was not written.");
      return false;
    case EngineOutcome::Failed:
    case EngineOutcome::Finished:
      break;
  }
  // An unreadable disc explains an engine that ended early, or one that finished on too little.
  if (job.feed && !job.feed->Problem().empty()) return Fail(services, job.feed->Problem());
  if (failed) {
    for (const auto& line : listener.Explanation()) services.messages.Add(line);
    // What the engine said before a crash does not explain the crash.
    if (result.outcome == EngineOutcome::Failed && IsCrash(result.exitCode))
      return Fail(services, ExitCodeReason(result.exitCode, true));
    // From here the causes go from the precise to the general: a missing decoder, the output's
    // place, the class of the error lines, and last the bare exit code.
    if (const auto missing = MissingDecoderReason(listener.ErrorLines()); !missing.empty())
      return Fail(services, missing);
    if (!writeFault.empty()) return Fail(services, writeFault);
    const std::wstring reason = PlainReason(ClassifyFailure(listener.Errors(), temporary));
    if (!reason.empty()) return Fail(services, reason);
    return Fail(services, ExitCodeReason(result.exitCode, !listener.ErrorLines().empty()));
  }
  // Reached when the engine finished without an error but the feed is not complete and has named
  // no problem itself.
  if (!finished) return Fail(services, L"the track was not read to its end");
  if (!writeFault.empty()) return Fail(services, writeFault);
  if (!whole) return Fail(services, L"the converter did not write the whole file; the output was not replaced");
  // The first step that touches an existing output; until here a failure leaves it as it was.
  if (const std::uint32_t error = services.files.Replace(temporary, output); error != 0) {
    services.files.Remove(temporary);
    return Fail(services, ReplaceFault(output, error, services.files.PlaceOf(output)));
  }
  // Progress is completed only after the replacement, so a full bar means that the output is in
  // place.
  services.progress.Complete();
  services.messages.Add(L"Done in " + took + L" seconds.");
  return true;
}

bool Fail(JobServices& services, const std::wstring& reason) {
  services.messages.Add(L"Failed: " + reason + L".");
  return false;
}
