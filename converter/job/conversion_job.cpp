#include "converter/job/conversion_job.h"

#include "converter/engine/engine_arguments.h"
#include "converter/engine/engine_failure.h"
#include "converter/job/output_check.h"
#include "converter/media/heif_picture.h"
#include "converter/media/input_types.h"
#include "converter/media/wav_header.h"

#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <optional>
#include <utility>

namespace {

constexpr std::size_t kMaxErrorLines = 20;

// Collects what the engine says: progress for the job, error lines for a failure message, and
// whether writing the output went wrong (the engine may still end with code 0 then).
class JobListener : public EngineListener {
 public:
  JobListener(EngineProgress* progress, std::wstring output) : m_progress(progress), m_output(std::move(output)) {}
  void OnProgressLine(const std::wstring& line) override {
    if (m_progress) m_progress->OnProgressLine(line);
  }
  void OnLogLine(const std::wstring& line) override {
    const LogLine parsed = ParseLogLine(line);
    if (m_progress) m_progress->OnLogText(parsed.text);
    if (parsed.isError) {
      if (m_errorLines.size() < kMaxErrorLines) m_errorLines.push_back(parsed);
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

bool Fail(JobServices& services, const std::wstring& reason) {
  services.messages.Add(L"Failed: " + reason + L".");
  return false;
}

std::wstring Seconds(double seconds) {
  wchar_t text[32];
  std::swprintf(text, 32, L"%.1f", seconds < 0 ? 0.0 : seconds);
  return text;
}

struct EngineJob {
  std::wstring type;  // the output's type as IsWholeFile knows it
  std::function<std::vector<std::wstring>(const std::wstring& temporary)> arguments;
  EngineProgress* progress = nullptr;
  CdAudioFeed* feed = nullptr;
};

void TellRetries(JobServices& services, const CdAudioFeed* feed) {
  if (feed == nullptr || feed->RetriedSectors() == 0) return;
  const std::uint32_t count = feed->RetriedSectors();
  services.messages.Add(std::to_wstring(count) + (count == 1 ? L" sector" : L" sectors") +
                        L" of the track needed retries.");
}

bool IsWhole(OutputFiles& files, const std::wstring& temporary, const std::wstring& type) {
  const auto ends = files.ReadEnds(temporary);
  return ends && IsWholeFile(type, *ends);
}

bool RunIntoOutput(const std::wstring& output, const EngineJob& job, JobServices& services) {
  const std::wstring temporary = services.files.ReserveTemporary(output);
  if (temporary.empty()) return Fail(services, L"cannot write a file in the output's folder");

  JobListener listener(job.progress, temporary);
  const double start = services.clock.Seconds();
  const EngineResult result = services.engine.Run(job.arguments(temporary), listener, job.feed);
  const std::wstring took = Seconds(services.clock.Seconds() - start);
  TellRetries(services, job.feed);

  const bool failed = result.outcome == EngineOutcome::Failed ||
                      (result.outcome == EngineOutcome::Finished && listener.OutputFailed());
  const bool finished = result.outcome == EngineOutcome::Finished && !failed && (!job.feed || job.feed->Complete());
  const bool whole = finished && IsWhole(services.files, temporary, job.type);
  if (!whole) services.files.Remove(temporary);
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
    if (const auto missing = MissingDecoderReason(listener.ErrorLines()); !missing.empty())
      return Fail(services, missing);
    const std::wstring reason = PlainReason(ClassifyFailure(listener.Errors(), temporary));
    if (!reason.empty()) return Fail(services, reason);
    return Fail(services, L"the converter ended with code " + std::to_wstring(result.exitCode));
  }
  if (!finished) return Fail(services, L"the track was not read to its end");
  if (!whole) return Fail(services, L"the converter did not write the whole file; the output was not replaced");
  if (!services.files.Replace(temporary, output)) {
    services.files.Remove(temporary);
    return Fail(services, L"cannot replace " + output);
  }
  services.progress.Complete();
  services.messages.Add(L"Done in " + took + L" seconds.");
  return true;
}

void AnnouncePaths(JobServices& services, const std::wstring& input, const std::wstring& output) {
  services.messages.Add(L"Input: " + input);
  services.messages.Add(L"Output: " + output);
}

// Runs the engine on the input alone and gives what parse first finds in its description of the
// input. The engine ends with an error (no output is named); only that description counts.
template <typename Fact>
std::pair<EngineResult, std::optional<Fact>> ProbeInput(const std::wstring& input, Engine& engine,
                                                        std::optional<Fact> (*parse)(const std::wstring&)) {
  class ProbeListener : public EngineListener {
   public:
    explicit ProbeListener(std::optional<Fact> (*parse)(const std::wstring&)) : m_parse(parse) {}
    void OnProgressLine(const std::wstring&) override {}
    void OnLogLine(const std::wstring& line) override {
      if (!fact) fact = m_parse(ParseLogLine(line).text);
    }
    std::optional<Fact> fact;

   private:
    std::optional<Fact> (*m_parse)(const std::wstring&);
  } listener(parse);
  const EngineResult result = engine.Run(ProbeArguments(input), listener, nullptr);
  return {result, listener.fact};
}

// The channels of the input's first audio stream as the job writes them; two when the engine
// does not say (the stereo bit rate serves mono too).
int ProbeAudioChannels(const std::wstring& input, Engine& engine) {
  return ProbeInput(input, engine, &ParseAudioStreamChannels).second.value_or(2);
}

// A WAV file states its channels in its header, which saves the engine a second start.
int AudioChannels(const std::wstring& input, JobServices& services) {
  if (const auto ends = services.files.ReadEnds(input))
    if (const auto channels = WavChannelCount(ends->head)) return *channels == 1 ? 1 : 2;
  return ProbeAudioChannels(input, services.engine);
}

HeifReading ReadHeif(const std::wstring& input, OutputFiles& files) {
  const auto ends = files.ReadEnds(input);
  return ends ? ReadHeifPicture(ends->head) : HeifReading{};
}

}  // namespace

bool RunMediaJob(const std::wstring& input, const std::wstring& output, const std::wstring& rateText,
                 JobServices& services) {
  AnnouncePaths(services, input, output);
  if (const auto refusal = InputRefusal(input)) return Fail(services, *refusal);
  const auto rate = ParseSampleRate(rateText);
  if (!rate) return Fail(services, L"the sample rate \"" + rateText + L"\" is not a rate from 8000 to 48000 Hz");
  const auto format = MediaFormatFor(output);
  if (!format) return Fail(services, L"the output's extension is not one of " + SupportedMediaExtensions());
  if (!FormatTakesRate(*format, *rate))
    return Fail(services, format->name + L" cannot be written at " + std::to_wstring(*rate) + L" Hz");
  if (services.files.SameFile(input, output)) return Fail(services, L"the output file is the input file");
  services.messages.Add(L"Format: " + format->name + L", " + std::to_wstring(*rate) + L" Hz");

  EngineProgress progress(services.progress);
  EngineJob job;
  job.type = format->extension;
  job.arguments = [&](const std::wstring& temporary) {
    return MediaArguments(input, *format, *rate, AudioChannels(input, services), temporary);
  };
  job.progress = &progress;
  return RunIntoOutput(output, job, services);
}

bool RunImageJob(const std::wstring& input, const std::wstring& output, int width, int height, int quality,
                 JobServices& services) {
  AnnouncePaths(services, input, output);
  if (const auto refusal = InputRefusal(input)) return Fail(services, *refusal);
  constexpr int kMaxSide = 16384;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    return Fail(services, L"the picture size " + std::to_wstring(width) + L" x " + std::to_wstring(height) +
                              L" is not usable; the input may not be a readable picture");
  if (services.files.SameFile(input, output)) return Fail(services, L"the output file is the input file");
  services.messages.Add(L"Format: JPEG, " + std::to_wstring(width) + L" x " + std::to_wstring(height) +
                        L", quality " + std::to_wstring(quality));

  const HeifReading heif = ReadHeif(input, services.files);
  if (heif.isHeif && !heif.picture) return Fail(services, heif.problem);

  EngineJob job;
  job.type = L".jpg";
  job.arguments = [&](const std::wstring& temporary) {
    return ImageArguments(input, width, height, quality, temporary, heif.picture ? &*heif.picture : nullptr);
  };
  return RunIntoOutput(output, job, services);
}

bool RunCdJob(const std::wstring& trackText, const std::wstring& output, const void* drive, const CdromToc& toc,
              CdSectorReader& reader, JobServices& services) {
  AnnouncePaths(services, trackText, output);
  if (drive == nullptr || reinterpret_cast<std::intptr_t>(drive) == -1)
    return Fail(services, L"no CD drive is open");
  const auto track = ParseTrackText(trackText);
  if (!track) return Fail(services, L"\"" + trackText + L"\" does not name a CD track such as D:\\Track01.cda");
  // A typed track text may name any letter; the disc read is always the open drive's.
  if (const auto open = reader.DriveLetter()) {
    const wchar_t named = static_cast<wchar_t>(std::towupper(trackText[0]));
    const wchar_t opened = static_cast<wchar_t>(std::towupper(*open));
    if (named != opened)
      return Fail(services, trackText + L" names drive " + named + L":, but the open drive is " + opened + L":");
  }
  // An empty drive leaves the table of contents unread: say so rather than call it unusable.
  if (!reader.HoldsADisc()) return Fail(services, L"there is no disc in the drive");
  const std::wstring name = L"track " + std::to_wstring(*track);
  const TrackSectors sectors = FindTrackSectors(toc, *track);
  switch (sectors.problem) {
    case TrackProblem::NotOnDisc:
      return Fail(services, name + L" is not on the disc");
    case TrackProblem::DataTrack:
      return Fail(services, name + L" is a data track, not audio");
    case TrackProblem::BadTable:
      return Fail(services, L"the disc's table of contents is not usable");
    case TrackProblem::None:
      break;
  }
  const std::uint32_t seconds = sectors.range.count / 75;
  wchar_t length[32];
  std::swprintf(length, 32, L"%u:%02u", static_cast<unsigned>(seconds / 60), static_cast<unsigned>(seconds % 60));
  services.messages.Add(L"Format: MP3, 44100 Hz, " + name + L" (" + length + L")");

  CdAudioFeed feed(reader, sectors.range, services.progress);
  EngineJob job;
  job.type = L".mp3";
  job.arguments = [](const std::wstring& temporary) { return CdArguments(temporary); };
  job.feed = &feed;
  return RunIntoOutput(output, job, services);
}

std::optional<PictureStream> ProbePicture(const std::wstring& input, Engine& engine, OutputFiles& files) {
  if (InputRefusal(input)) return std::nullopt;
  // A HEIF photo's own boxes give the size it is shown at; the engine would give one tile's.
  const HeifReading heif = ReadHeif(input, files);
  if (heif.picture) return PictureStream{heif.picture->ShownWidth(), heif.picture->ShownHeight(), 24};
  if (heif.isHeif) return std::nullopt;
  const auto [result, picture] = ProbeInput(input, engine, &ParsePictureStream);
  if (result.outcome == EngineOutcome::NotStarted || result.outcome == EngineOutcome::Stopped) return std::nullopt;
  return picture;
}
