#include "converter/job/conversion_job.h"

#include "converter/engine/engine_arguments.h"
#include "converter/job/system_errors.h"
#include "converter/media/device_names.h"
#include "converter/media/heif_picture.h"
#include "converter/media/input_types.h"
#include "converter/media/wav_header.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <utility>

namespace {

void AnnouncePaths(JobServices& services, const std::wstring& input, const std::wstring& output) {
  services.messages.Add(L"Input: " + input);
  services.messages.Add(L"Output: " + output);
}

// A device's name would write into the device (NUL swallows the output, COM1 waits for a port).
std::optional<std::wstring> DeviceRefusal(const std::wstring& output) {
  const auto device = DeviceNameOf(output);
  if (!device) return std::nullopt;
  const std::wstring name = output.substr(output.find_last_of(L"\\/:") + 1);
  return L"the output's name \"" + name + L"\" is kept by Windows for the device " + *device + L"; choose another name";
}

// The engine needs about 7 bytes a pixel to put a grid together and scale it (measured: a
// 16384 x 16384 grid of 4096 x 4096 tiles took it to 1.8 GB and then failed; 32768 x 32768 to
// 7.5 GB). Below this a phone's 200-megapixel photo still converts, in about 1.4 GB.
constexpr std::uint64_t kMaxPicturePixels = 250'000'000;

std::wstring Millions(std::uint64_t pixels) {
  wchar_t text[32];
  std::swprintf(text, 32, L"%.1f", static_cast<double>(pixels) / 1e6);
  return text;
}

// A photo whose canvas or tiles hold more pixels than the engine can be given, whatever the size
// asked for the output: a few hundred kilobytes of a file can ask it for gigabytes.
std::optional<std::wstring> SizeRefusal(const HeifPicture& picture) {
  const std::wstring most = L" million pixels, and at most " + Millions(kMaxPicturePixels) + L" million can be converted";
  if (picture.CanvasPixels() > kMaxPicturePixels)
    return L"the picture is too large: " + std::to_wstring(picture.width) + L" x " + std::to_wstring(picture.height) +
           L" is " + Millions(picture.CanvasPixels()) + most;
  if (picture.TilePixels() > kMaxPicturePixels)
    return L"the picture is too large: its " + std::to_wstring(picture.items.size()) + L" tiles of " +
           std::to_wstring(picture.tileWidth) + L" x " + std::to_wstring(picture.tileHeight) + L" hold " +
           Millions(picture.TilePixels()) + most;
  return std::nullopt;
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

// A picture's ends; a HEIF photo's head is read on to the end of its description, which a large
// colour profile can take past the first read.
FileEndsRead ReadPictureEnds(OutputFiles& files, const std::wstring& input) {
  FileEndsRead read = files.ReadEnds(input, kFileEndBytes);
  if (!read.ends) return read;
  const auto end = HeifDescriptionEnd(read.ends->head);
  if (end && *end > read.ends->head.size() && *end <= kMaxHeifDescriptionBytes)
    return files.ReadEnds(input, static_cast<std::size_t>(*end));
  return read;
}

// A WAV file states its channels in its header, which saves the engine a second start.
int AudioChannels(const std::wstring& input, const FileEnds& ends, Engine& engine) {
  if (const auto channels = WavChannelCount(ends.head)) return *channels == 1 ? 1 : 2;
  return ProbeAudioChannels(input, engine);
}

// An input that cannot be read is told as such, never taken for another type: the engine might
// read a held photo without its tiles or turns.
std::wstring UnreadableInput(std::uint32_t error) { return L"the input " + FileErrorWords(error); }

}  // namespace

bool RunMediaJob(const std::wstring& input, const std::wstring& output, const std::wstring& rateText,
                 JobServices& services) {
  AnnouncePaths(services, input, output);
  if (const auto refusal = DeviceRefusal(output)) return Fail(services, *refusal);
  if (const auto refusal = InputRefusal(input)) return Fail(services, *refusal);
  const FileEndsRead read = services.files.ReadEnds(input, kFileEndBytes);
  if (!read.ends) return Fail(services, UnreadableInput(read.error));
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
    return MediaArguments(input, *format, *rate, AudioChannels(input, *read.ends, services.engine), temporary);
  };
  job.progress = &progress;
  return RunIntoOutput(output, job, services);
}

bool RunImageJob(const std::wstring& input, const std::wstring& output, int width, int height, int quality,
                 JobServices& services) {
  AnnouncePaths(services, input, output);
  if (const auto refusal = DeviceRefusal(output)) return Fail(services, *refusal);
  if (const auto refusal = InputRefusal(input)) return Fail(services, *refusal);
  const FileEndsRead read = ReadPictureEnds(services.files, input);
  if (!read.ends) return Fail(services, UnreadableInput(read.error));
  const HeifReading heif = ReadHeifPicture(read.ends->head);
  if (heif.isHeif && !heif.picture) return Fail(services, heif.problem);
  if (heif.picture)
    if (const auto refusal = SizeRefusal(*heif.picture)) return Fail(services, *refusal);
  constexpr int kMaxSide = 16384;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    return Fail(services, L"the picture size " + std::to_wstring(width) + L" x " + std::to_wstring(height) +
                              L" is not usable; the input may not be a readable picture");
  if (services.files.SameFile(input, output)) return Fail(services, L"the output file is the input file");
  services.messages.Add(L"Format: JPEG, " + std::to_wstring(width) + L" x " + std::to_wstring(height) +
                        L", quality " + std::to_wstring(quality));

  EngineJob job;
  job.type = L".jpg";
  const std::uint64_t outputPixels = std::uint64_t(width) * static_cast<std::uint64_t>(height);
  job.workBytes = PictureWorkBytes(
      heif.picture ? std::max({heif.picture->CanvasPixels(), heif.picture->TilePixels(), outputPixels}) : outputPixels);
  job.arguments = [&](const std::wstring& temporary) {
    return ImageArguments(input, width, height, quality, temporary, heif.picture ? &*heif.picture : nullptr);
  };
  return RunIntoOutput(output, job, services);
}

bool RunCdJob(const std::wstring& trackText, const std::wstring& output, const void* drive, const CdromToc& toc,
              CdSectorReader& reader, JobServices& services) {
  AnnouncePaths(services, trackText, output);
  if (const auto refusal = DeviceRefusal(output)) return Fail(services, *refusal);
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
  const FileEndsRead read = ReadPictureEnds(files, input);
  if (!read.ends) return std::nullopt;
  // A HEIF photo's own boxes give the size it is shown at; the engine would give one tile's.
  const HeifReading heif = ReadHeifPicture(read.ends->head);
  if (heif.picture) return PictureStream{heif.picture->ShownWidth(), heif.picture->ShownHeight(), 24};
  if (heif.isHeif) return std::nullopt;
  const auto [result, picture] = ProbeInput(input, engine, &ParsePictureStream);
  if (result.outcome == EngineOutcome::NotStarted || result.outcome == EngineOutcome::Stopped) return std::nullopt;
  return picture;
}
