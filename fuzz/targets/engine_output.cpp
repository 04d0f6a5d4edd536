// A whole media conversion as the engine's output tells it: its log on one pipe, read in reads of
// any size, with the input's tags echoed in it (a tag may hold "Duration:", "time=", a line break
// or thousands of characters), messages ended by LF, CRLF or CR, and its progress blocks on the
// other pipe. Every line comes out once, whole and in order; the percent never leaves 0 to 99
// while the job runs, follows the input's own duration, and is 100 only for a job that succeeded;
// a failed job tells the engine's error lines, each whole, in order.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "converter/job/conversion_job.h"
#include "converter/engine/engine_failure.h"
#include "converter/engine/line_splitter.h"
#include "fuzz/engine_text.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

namespace {

const std::wstring kInput = L"C:\\in.wav", kOutput = L"C:\\out.wav", kTemporary = L"C:\\out.wav.tmp";

// A text as it comes through the pipe: no NUL (the engine writes C strings), UTF-8 both ways.
std::wstring PipeText(FuzzInput& in) {
  std::wstring text = WordsText(in);
  text.erase(std::remove(text.begin(), text.end(), L'\0'), text.end());
  return FromUtf8Bytes(Utf8(text));
}

// One line of the log as the model of the engine's output knows it.
struct ModelLine {
  std::wstring line;
  bool isError;
  std::wstring text;  // after the tags
};

class EngineOutput {
 public:
  explicit EngineOutput(FuzzInput& in) : m_in(in) {}

  void Tags(const std::wstring& indent) {
    const std::uint32_t count = m_in.In(0, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
      // The engine writes a key as it is: a line begun inside a key would be one no reader could
      // tell from the engine's own, so keys hold no line break here. Values hold any.
      const std::wstring key = OneLine(PipeText(m_in));
      const std::wstring lines = MetadataLines(indent, key, PipeText(m_in));
      // The first line carries the level tag; each continuation line is text as it stands.
      std::size_t start = 0;
      for (std::size_t end = lines.find(L'\n'); end != std::wstring::npos; end = lines.find(L'\n', start)) {
        const std::wstring line = lines.substr(start, end - start);
        Line(line, false, start == 0 ? line.substr(7) : line, L"\n");
        start = end + 1;
      }
    }
  }

  // The input's description, with its duration; 0 when the engine does not know it.
  std::int64_t Header() {
    Line(L"[info] Input #0, wav, from '" + kInput + L"':", false, L"Input #0, wav, from '" + kInput + L"':", L"\n");
    Line(L"[info]   Metadata:", false, L"  Metadata:", L"\n");
    Tags(L"    ");
    std::int64_t duration = 0;
    std::wstring text = L"  Duration: N/A, bitrate: N/A";
    if (m_in.Bool()) {
      const std::uint32_t hours = m_in.In(0, 99), minutes = m_in.In(0, 59), seconds = m_in.In(0, 59), cents = m_in.In(0, 99);
      duration = ((std::int64_t{hours} * 60 + minutes) * 60 + seconds) * 1000000 + cents * 10000;
      auto two = [](std::uint32_t n) { return (n < 10 ? L"0" : L"") + std::to_wstring(n); };
      text = L"  Duration: " + two(hours) + L":" + two(minutes) + L":" + two(seconds) + L"." + two(cents) +
             L", start: 0.000000, bitrate: 1411 kb/s";
    }
    Line(L"[info] " + text, false, text, L"\n");
    const std::wstring stream = L"  Stream #0:0: Audio: pcm_s16le, 44100 Hz, stereo, s16, 1411 kb/s";
    Line(L"[info] " + stream, false, stream, L"\n");
    Line(L"[info]     Metadata:", false, L"    Metadata:", L"\n");
    Tags(L"      ");
    m_headerBytes = Utf8(m_log).size();
    return duration;
  }

  // Messages and progress blocks until the input runs out.
  void Body(std::int64_t duration) {
    static const wchar_t* const kLevels[] = {L"info", L"warning", L"error", L"fatal"};
    static const wchar_t* const kEnds[] = {L"\n", L"\r\n", L"\r"};
    static const wchar_t* const kStarts[] = {L"", L"Error while decoding stream #0:0: ", L"C:\\in.wav: ",
                                             L"size=  12kB time=00:00:01.00 bitrate= 64.0kbits/s ", L"Past duration "};
    for (int events = 0; events < 64 && !m_in.Empty(); ++events) {
      switch (m_in.Byte() % 3) {
        case 0: {
          const std::wstring level = kLevels[m_in.Byte() % 4];
          const std::wstring component = m_in.Bool() ? L"[mp3 @ 0x55d0c0] " : L"";
          // The engine's own messages start with its own words, never with a blank.
          std::wstring text = kStarts[m_in.Byte() % 5];
          text += OneLine(PipeText(m_in));
          if (!text.empty() && text[0] == L' ') text[0] = L'_';
          Line(component + L"[" + level + L"] " + text, level == L"error" || level == L"fatal", text,
               kEnds[m_in.Byte() % 3]);
          break;
        }
        case 1:
          Tags(L"    ");
          break;
        default:
          Progress(duration);
          break;
      }
    }
  }

  std::size_t HeaderBytes() const { return m_headerBytes; }
  std::string LogBytes() const { return Utf8(m_log); }
  std::string ProgressBytes() const { return Utf8(m_progress); }
  const std::vector<ModelLine>& Lines() const { return m_lines; }
  const std::vector<std::wstring>& ProgressLines() const { return m_progressLines; }
  int ExpectedPercent() const { return m_percent; }

 private:
  void Line(const std::wstring& line, bool isError, const std::wstring& text, const std::wstring& end) {
    m_log += line + end;
    if (!line.empty()) m_lines.push_back({line, isError, text});
  }

  // A block of the engine's -progress output; its position may be a placeholder or run past the end.
  void Progress(std::int64_t duration) {
    static const wchar_t* const kKeys[] = {L"out_time_us=", L"out_time_ms="};
    const std::wstring separator = m_in.Bool() ? L"\r" : L"\n";
    std::wstring value;
    switch (m_in.Byte() % 4) {
      case 0:
        value = L"-9223372036854775807";
        break;
      case 1:
        value = L"N/A";
        break;
      default: {
        const std::uint64_t position = duration > 0 ? m_in.U32() % (2 * static_cast<std::uint64_t>(duration) + 1) : m_in.U32();
        value = std::to_wstring(position);
        if (duration > 0) m_percent = std::max(m_percent, std::min(99, PercentOf(position, static_cast<std::uint64_t>(duration))));
      }
    }
    const std::wstring block[] = {L"frame=0", kKeys[m_in.Byte() % 2] + value, L"out_time=00:00:01.000000",
                                  L"progress=continue"};
    for (const std::wstring& line : block) {
      m_progress += line + separator;
      m_progressLines.push_back(line);
    }
  }

  FuzzInput& m_in;
  std::wstring m_log, m_progress;
  std::vector<ModelLine> m_lines;
  std::vector<std::wstring> m_progressLines;
  std::size_t m_headerBytes = 0;
  int m_percent = 0;
};

// Hands the engine's two pipes over in reads of the chosen sizes, as the real reader does.
class PipedEngine : public Engine {
 public:
  PipedEngine(const EngineOutput& output, Progress& progress, std::size_t logRead, std::size_t progressRead, bool fails)
      : m_output(output), m_progress(progress), m_logRead(logRead), m_progressRead(progressRead), m_fails(fails) {}

  EngineResult Run(const std::vector<std::wstring>&, EngineListener& listener, EngineFeed*) override {
    ++runs;
    const std::string log = m_output.LogBytes(), progress = m_output.ProgressBytes();
    LineSplitter logLines, progressLines;
    auto onLog = [&](const std::string& line) {
      logSeen.push_back(FromUtf8Bytes(line));
      listener.OnLogLine(logSeen.back());
      Watch();
    };
    auto onProgress = [&](const std::string& line) {
      progressSeen.push_back(FromUtf8Bytes(line));
      listener.OnProgressLine(progressSeen.back());
      Watch();
    };
    // The input's description comes before any progress, as the engine writes it.
    std::size_t logAt = 0, progressAt = 0;
    while (logAt < log.size() || progressAt < progress.size()) {
      const std::size_t logCount = std::min(m_logRead, log.size() - logAt);
      logLines.Add(log.data() + logAt, logCount, onLog);
      logAt += logCount;
      if (logAt < m_output.HeaderBytes()) continue;
      const std::size_t progressCount = std::min(m_progressRead, progress.size() - progressAt);
      progressLines.Add(progress.data() + progressAt, progressCount, onProgress);
      progressAt += progressCount;
    }
    logLines.Finish(onLog);
    progressLines.Finish(onProgress);
    return m_fails ? EngineResult{EngineOutcome::Failed, 1, {}} : EngineResult{EngineOutcome::Finished, 0, {}};
  }
  void Stop() override {}
  void LimitMemory(std::uint64_t) override {}
  void EndAtOnce() override {}

  int runs = 0;
  std::vector<std::wstring> logSeen, progressSeen;

 private:
  void Watch() {
    const int percent = m_progress.Percent();
    Check(percent >= m_lastPercent && percent <= 99, "the percent only rises, and stays below 100 while the job runs");
    m_lastPercent = percent;
  }

  const EngineOutput& m_output;
  Progress& m_progress;
  std::size_t m_logRead, m_progressRead;
  bool m_fails;
  int m_lastPercent = 0;
};

// The input states its two channels in its header; the engine leaves a whole WAV file.
class WavFiles : public OutputFiles {
 public:
  bool SameFile(const std::wstring& a, const std::wstring& b) override { return a == b; }
  Reserved ReserveTemporary(const std::wstring&) override { return {kTemporary, 0}; }
  std::uint32_t Replace(const std::wstring&, const std::wstring&) override { return 0; }
  OutputPlace PlaceOf(const std::wstring&) override { return {}; }
  void Remove(const std::wstring&) override {}
  FileEndsRead ReadEnds(const std::wstring&, std::size_t) override {
    const std::uint8_t header[] = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                   1,   0,   2,   0,   0x44, 0xAC, 0, 0, 0x10, 0xB1, 2, 0, 4, 0, 16, 0,
                                   'd', 'a', 't', 'a', 0,  0,  0,  0};
    FileEnds ends;
    ends.head.assign(std::begin(header), std::end(header));
    ends.tail = ends.head;
    ends.size = ends.head.size();
    return {ends, 0};
  }
};

class StillClock : public Clock {
 public:
  double Seconds() override { return 10; }
};

class Messages : public MessageSink {
 public:
  void Add(const std::wstring& text) override { lines.push_back(text); }
  std::vector<std::wstring> lines;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const std::size_t logRead = 1 + in.In(0, 4095), progressRead = 1 + in.In(0, 255);
  const bool fails = in.Bool();
  EngineOutput output(in);
  const std::int64_t duration = output.Header();
  output.Body(duration);

  Progress progress;
  PipedEngine engine(output, progress, logRead, progressRead, fails);
  WavFiles files;
  StillClock clock;
  Messages messages;
  JobServices services{engine, files, clock, messages, progress};
  const bool converted = RunMediaJob(kInput, kOutput, L"44100", services);

  Check(engine.runs == 1, "the engine runs once");
  std::vector<std::wstring> expectedLog;
  for (const ModelLine& line : output.Lines()) expectedLog.push_back(line.line);
  Check(engine.logSeen == expectedLog, "every log line comes out once, whole and in order");
  Check(engine.progressSeen == output.ProgressLines(), "every progress line comes out once, whole and in order");

  std::vector<std::wstring> errors;
  std::wstring last;
  bool outputError = false;
  for (const ModelLine& line : output.Lines()) {
    if (line.isError && errors.size() < 20) errors.push_back(line.text);
    if (line.isError && IsOutputError(line.text, kTemporary)) outputError = true;
    if (!line.text.empty()) last = line.text;
  }
  const bool succeeds = !fails && !outputError;
  Check(converted == succeeds, "the job succeeds when the engine finished without an output error");
  Check(progress.Percent() == (succeeds ? 100 : output.ExpectedPercent()), "the percent follows the input's own duration");
  Check(messages.lines.size() >= 4, "the job tells its paths, its format and its end");
  if (succeeds) return 0;
  const std::vector<std::wstring> told(messages.lines.begin() + 3, messages.lines.end() - 1);
  Check(told == (errors.empty() ? std::vector<std::wstring>{last} : errors),
        "a failed job tells the engine's error lines, each whole and in order");
  Check(messages.lines.back().rfind(L"Failed: ", 0) == 0, "a failed job ends with its reason");
  return 0;
}
