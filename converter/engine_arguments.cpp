/*
 * Builds the engine's command line for each kind of run and checks the requested format and rate
 * beforehand. MediaFormatFor picks a row of the format table by the output's extension,
 * ParseSampleRate and FormatTakesRate vet the rate, and MediaArguments joins that row's options
 * with the input and output paths. The order of the arguments matters: options before -i describe
 * the input, those after it the output, whose path comes last.
 */
#include "converter/engine_arguments.h"

#include "converter/command_line.h"

#include <algorithm>
#include <cwctype>

namespace {

const std::vector<int> kMp3Rates = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};

// Extensions are in lower case because MediaFormatFor lowers the path's before comparing. An empty
// rate list, as for WAV and ASF, makes FormatTakesRate accept whatever rate it is given.
const std::vector<MediaFormat>& MediaFormats() {
  // MP3 audio serves the video containers too: unlike MP2 it can be written at 8000 Hz.
  static const std::vector<MediaFormat> formats = {
      {L".mp3", L"MP3", false, {L"-c:a", L"libmp3lame", L"-f", L"mp3"}, kMp3Rates},
      {L".wav", L"WAV", false, {L"-c:a", L"pcm_s16le", L"-f", L"wav"}, {}},
      {L".mp2", L"MP2", false, {L"-c:a", L"mp2", L"-f", L"mp2"}, {16000, 22050, 24000, 32000, 44100, 48000}},
      {L".mpg", L"MPG", true, {L"-c:v", L"mpeg1video", L"-r", L"25", L"-c:a", L"libmp3lame", L"-f", L"mpeg"}, kMp3Rates},
      {L".avi", L"AVI", true, {L"-c:v", L"mpeg4", L"-c:a", L"libmp3lame", L"-f", L"avi"}, kMp3Rates},
      {L".asf", L"ASF", true, {L"-c:v", L"wmv2", L"-c:a", L"wmav2", L"-f", L"asf"}, {}},
  };
  return formats;
}

std::wstring Lower(std::wstring text) {
  for (auto& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// Common to every run: no banner, no console statistics, each log line tagged with its level.
std::vector<std::wstring> Start() { return {L"-hide_banner", L"-nostats", L"-loglevel", L"level+info", L"-y"}; }

void Append(std::vector<std::wstring>& to, const std::vector<std::wstring>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// A local file only: a playlist inside the input may not make the engine open other places.
std::vector<std::wstring> Input(const std::wstring& path) {
  return {L"-protocol_whitelist", L"file", L"-i", FileArgument(path)};
}

}  // namespace

std::optional<MediaFormat> MediaFormatFor(const std::wstring& outputPath) {
  // Searching for the separators too keeps a dot in a folder name from counting: in C:\my.dir\song
  // the last match is a backslash, so there is no extension.
  const auto dot = outputPath.find_last_of(L".\\/");
  if (dot == std::wstring::npos || outputPath[dot] != L'.') return std::nullopt;
  const std::wstring extension = Lower(outputPath.substr(dot));
  for (const auto& format : MediaFormats())
    if (format.extension == extension) return format;
  return std::nullopt;
}

std::wstring SupportedMediaExtensions() {
  std::wstring list;
  for (const auto& format : MediaFormats()) list += (list.empty() ? L"" : L", ") + format.extension;
  return list;
}

std::optional<int> ParseSampleRate(const std::wstring& text) {
  // At most five digits keep the sum below 100000, so it cannot overflow; 08000 passes as 8000.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int rate = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    rate = rate * 10 + (c - L'0');
  }
  if (rate < 8000 || rate > 48000) return std::nullopt;
  return rate;
}

bool FormatTakesRate(const MediaFormat& format, int rate) {
  return format.rates.empty() || std::find(format.rates.begin(), format.rates.end(), rate) != format.rates.end();
}

std::vector<std::wstring> MediaArguments(const std::wstring& input, const MediaFormat& format, int rate,
                                         const std::wstring& temporaryOutput) {
  auto arguments = Start();
  Append(arguments, Input(input));
  Append(arguments, {L"-sn", L"-dn"});
  if (format.hasPicture) {
    // Fit a small player's screen, keeping the shape; the codecs want even sides.
    Append(arguments, {L"-vf", L"scale=320:240:force_original_aspect_ratio=decrease,scale=trunc(iw/2)*2:trunc(ih/2)*2"});
  } else {
    arguments.push_back(L"-vn");
  }
  // More than two channels are mixed down; mono stays mono.
  Append(arguments, {L"-af", L"aformat=channel_layouts=mono|stereo", L"-ar", std::to_wstring(rate)});
  Append(arguments, format.outputArguments);
  Append(arguments, {L"-progress", L"pipe:1", FileArgument(temporaryOutput)});
  return arguments;
}

int JpegScaleForQuality(int quality) {
  const int clamped = std::clamp(quality, 1, 100);
  // Quality 100 gives 2 and quality 1 gives 31, since a lower number means a better picture to the
  // engine. Adding 49 before dividing by 99 rounds to the nearest step: for 75, (725 + 49) / 99 is
  // 7, so the result is 9.
  return 2 + ((100 - clamped) * 29 + 49) / 99;
}

std::vector<std::wstring> ImageArguments(const std::wstring& input, int width, int height, int quality,
                                         const std::wstring& temporaryOutput) {
  auto arguments = Start();
  Append(arguments, Input(input));
  Append(arguments, {L"-frames:v", L"1", L"-vf",
                     L"scale=" + std::to_wstring(width) + L":" + std::to_wstring(height), L"-pix_fmt", L"yuvj420p",
                     L"-q:v", std::to_wstring(JpegScaleForQuality(quality)), L"-f", L"mjpeg",
                     FileArgument(temporaryOutput)});
  return arguments;
}

std::vector<std::wstring> ProbeArguments(const std::wstring& input) {
  // Start() is not used here: with no output there is nothing for -y to overwrite, and -nostdin
  // keeps the engine from reading console input.
  std::vector<std::wstring> arguments = {L"-hide_banner", L"-nostdin", L"-loglevel", L"level+info"};
  Append(arguments, Input(input));
  return arguments;
}

std::vector<std::wstring> CdArguments(const std::wstring& temporaryOutput) {
  auto arguments = Start();
  // Raw samples carry no header, so format, rate and channels must stand before -i to describe
  // what arrives on the pipe.
  Append(arguments, {L"-f", L"s16le", L"-ar", L"44100", L"-ac", L"2", L"-i", L"pipe:0", L"-c:a", L"libmp3lame",
                     L"-f", L"mp3", FileArgument(temporaryOutput)});
  return arguments;
}
