#include "converter/engine/engine_arguments.h"

#include "converter/engine/command_line.h"
#include "converter/media/input_types.h"

#include <algorithm>
#include <cstdint>

namespace {

const std::vector<int> kMp3Rates = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};

// MPEG-4 Part 2 as portable players decode it: they pick their decoder by the AVI tag and many
// refuse the encoder's own tag; most decode Simple Profile only.
const std::vector<std::wstring> kAviOutput = {
    L"-c:v", L"mpeg4", L"-vtag", L"XVID",
    // Quarter-pel motion is an Advanced Simple Profile tool that those decoders lack. (The encoder
    // never writes global motion compensation, the profile's other such tool.)
    L"-flags:v", L"-qpel",
    // B-frames are not in Simple Profile, and in AVI they need the packed bitstream that players mishandle.
    L"-bf:v", L"0",
    L"-c:a", L"libmp3lame", L"-f", L"avi"};

const std::vector<MediaFormat>& MediaFormats() {
  // MP3 audio serves the video containers too: unlike MP2 it can be written at 8000 Hz.
  static const std::vector<MediaFormat> formats = {
      {L".mp3", L"MP3", false, {L"-c:a", L"libmp3lame", L"-f", L"mp3"}, kMp3Rates},
      {L".wav", L"WAV", false, {L"-c:a", L"pcm_s16le", L"-f", L"wav"}, {}},
      {L".mp2", L"MP2", false, {L"-c:a", L"mp2", L"-f", L"mp2"}, {16000, 22050, 24000, 32000, 44100, 48000}},
      {L".mpg", L"MPG", true, {L"-c:v", L"mpeg1video", L"-r", L"25", L"-c:a", L"libmp3lame", L"-f", L"mpeg"}, kMp3Rates},
      {L".avi", L"AVI", true, kAviOutput, kMp3Rates},
      {L".asf", L"ASF", true, {L"-c:v", L"wmv2", L"-c:a", L"wmav2", L"-f", L"asf"}, {}},
  };
  return formats;
}

// Types the engine reads with its picture reader, which takes a '%' anywhere in the path as a
// numbered series ("pic%d.png" opens pic1.png); other readers open the name as it is.
bool ReadByPictureReader(const std::wstring& path) {
  static const std::wstring kTypes[] = {L".bmp", L".dds", L".jpeg", L".jpg", L".mng", L".pbm", L".pcd",
                                        L".pcx", L".pgm", L".png", L".pnm", L".ppm", L".psd", L".ras",
                                        L".tga", L".tif", L".tiff", L".webp", L".xbm", L".xpm"};
  const std::wstring extension = ExtensionOf(path);
  for (const auto& type : kTypes)
    if (type == extension) return true;
  return false;
}

// Common to every run: no banner, no console statistics, each log line tagged with its level.
std::vector<std::wstring> Start() { return {L"-hide_banner", L"-nostats", L"-loglevel", L"level+info", L"-y"}; }

void Append(std::vector<std::wstring>& to, const std::vector<std::wstring>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

std::vector<std::wstring> Input(const std::wstring& path) {
  std::vector<std::wstring> arguments;
  // The file named, never a series: a name is only ever read as it is.
  if (path.find(L'%') != std::wstring::npos && ReadByPictureReader(path))
    arguments = {L"-f", L"image2", L"-pattern_type", L"none"};
  // A local file only: a playlist inside the input may not make the engine open other places.
  Append(arguments, {L"-protocol_whitelist", L"file", L"-i", FileArgument(path)});
  return arguments;
}

std::vector<std::wstring> AudioBitRate(int rate, int channels) {
  return {L"-b:a", std::to_wstring(AudioKbps(rate, channels)) + L"k"};
}

}  // namespace

std::optional<MediaFormat> MediaFormatFor(const std::wstring& outputPath) {
  const std::wstring extension = ExtensionOf(outputPath);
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

int AudioKbps(int rate, int channels) {
  const bool stereo = channels > 1;
  if (rate < 16000) return stereo ? 48 : 32;
  if (rate < 32000) return stereo ? 64 : 48;
  return stereo ? 128 : 64;
}

std::vector<std::wstring> MediaArguments(const std::wstring& input, const MediaFormat& format, int rate,
                                         int channels, const std::wstring& temporaryOutput) {
  auto arguments = Start();
  Append(arguments, Input(input));
  Append(arguments, {L"-sn", L"-dn"});
  if (format.hasPicture) {
    // Fit a small player's 320 x 240 screen by the shape the picture is shown in (dar, not the
    // stored pixels: DVD video stores 720 x 480 for 4:3), in square pixels, as players ignore the
    // pixel shape; the codecs want even sides.
    Append(arguments, {L"-vf", L"scale=w='max(2,min(320,2*round(120*dar)))':h='max(2,min(240,2*round(160/dar)))',"
                               L"setsar=1"});
  } else {
    arguments.push_back(L"-vn");
  }
  // More than two channels are mixed down; mono stays mono.
  Append(arguments, {L"-af", L"aformat=channel_layouts=mono|stereo", L"-ar", std::to_wstring(rate)});
  Append(arguments, format.outputArguments);
  // The encoders' own choice is far too low at low rates (8 kbit/s at 8000 Hz).
  if (format.extension != L".wav") Append(arguments, AudioBitRate(rate, channels));
  Append(arguments, {L"-progress", L"pipe:1", FileArgument(temporaryOutput)});
  return arguments;
}

int JpegScaleForQuality(int quality) {
  const int clamped = std::clamp(quality, 1, 100);
  return 2 + ((100 - clamped) * 29 + 49) / 99;
}

std::wstring HeifFilterGraph(const HeifPicture& heif, const std::wstring& then) {
  std::wstring graph;
  // The engine numbers a photo's streams by their item numbers.
  for (const std::uint32_t item : heif.items) graph += L"[0:i:" + std::to_wstring(item) + L"]";
  if (heif.items.size() > 1) {
    graph += L"xstack=inputs=" + std::to_wstring(heif.items.size()) + L":layout=";
    for (std::size_t i = 0; i < heif.items.size(); ++i) {
      const int column = static_cast<int>(i) % heif.columns, row = static_cast<int>(i) / heif.columns;
      graph += (i ? L"|" : L"") + std::to_wstring(column * heif.tileWidth) + L"_" + std::to_wstring(row * heif.tileHeight);
    }
    graph += L",";
  }
  graph += L"crop=" + std::to_wstring(heif.cropWidth) + L":" + std::to_wstring(heif.cropHeight) + L":" +
           std::to_wstring(heif.cropLeft) + L":" + std::to_wstring(heif.cropTop);
  for (const HeifTransform& transform : heif.transforms) {
    if (transform.kind == HeifTransform::Kind::Mirror)
      graph += transform.value == 0 ? L",vflip" : L",hflip";
    else
      graph += transform.value == 1 ? L",transpose=cclock" : transform.value == 2 ? L",hflip,vflip" : L",transpose=clock";
  }
  return graph + L"," + then + L"[picture]";
}

std::vector<std::wstring> ImageArguments(const std::wstring& input, int width, int height, int quality,
                                         const std::wstring& temporaryOutput, const HeifPicture* heif) {
  auto arguments = Start();
  Append(arguments, Input(input));
  const std::wstring scale = L"scale=" + std::to_wstring(width) + L":" + std::to_wstring(height);
  if (heif)
    Append(arguments, {L"-filter_complex", HeifFilterGraph(*heif, scale), L"-map", L"[picture]"});
  else
    Append(arguments, {L"-vf", scale});
  Append(arguments, {L"-frames:v", L"1", L"-pix_fmt", L"yuvj420p", L"-q:v", std::to_wstring(JpegScaleForQuality(quality)),
                     L"-f", L"mjpeg", FileArgument(temporaryOutput)});
  return arguments;
}

std::vector<std::wstring> ProbeArguments(const std::wstring& input) {
  std::vector<std::wstring> arguments = {L"-hide_banner", L"-nostdin", L"-loglevel", L"level+info"};
  Append(arguments, Input(input));
  return arguments;
}

std::vector<std::wstring> CdArguments(const std::wstring& temporaryOutput) {
  auto arguments = Start();
  Append(arguments, {L"-f", L"s16le", L"-ar", L"44100", L"-ac", L"2", L"-i", L"pipe:0", L"-c:a", L"libmp3lame"});
  Append(arguments, AudioBitRate(44100, 2));
  Append(arguments, {L"-f", L"mp3", FileArgument(temporaryOutput)});
  return arguments;
}
