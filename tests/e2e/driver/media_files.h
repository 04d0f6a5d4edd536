// Media fixtures made in the test itself, and the facts a test reads back from converted files.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using Bytes = std::vector<std::uint8_t>;

// 16-bit PCM of a 440 Hz sine.
Bytes SineWav(double seconds, int rate, int channels);
// 24-bit colour, bottom-up rows padded to four bytes.
Bytes GradientBmp(int width, int height);

struct WavFacts {
  int format;  // 1: PCM
  int channels;
  int rate;
  int bitsPerSample;
  double seconds;
};
std::optional<WavFacts> ReadWav(const Bytes& file);

struct Mp3Facts {
  int rate;
  int frames;  // audio frames, the encoder's info frame not counted
  double decodedSeconds;  // less the encoder's delay and padding when it recorded them
};
std::optional<Mp3Facts> ReadMp3(const Bytes& file);

struct JpegSize {
  int width;
  int height;
};
std::optional<JpegSize> ReadJpegSize(const Bytes& file);

// The host's own ffmpeg writes name in folder from arguments (its inputs and options); true when it did.
bool MakeWithHostEngine(const std::wstring& folder, const std::wstring& name, const std::string& arguments);
// A small PNG of one grey, so large in pixels that the engine takes many seconds to convert it.
bool MakeHugePicture(const std::wstring& folder, const std::wstring& name);

// The host's ffprobe on a file: the fields of its first video and first audio stream (codec_name,
// codec_tag_string, width, height, sample_aspect_ratio, sample_rate, channels, bit_rate, ...), and
// how long the host's ffmpeg finds it when it decodes the whole file.
struct MediaFacts {
  std::map<std::string, std::string> video, audio;
  double decodedSeconds;
};
std::optional<MediaFacts> ProbeOnHost(const std::wstring& folder, const std::wstring& name);

// The colours a little inside a picture's corners, read by the host's ImageMagick: top left, top
// right, bottom left, bottom right, each "red", "green", "blue", "yellow", "magenta", "cyan",
// "white" or "black" by which of its channels are over half.
std::optional<std::vector<std::string>> CornerColours(const std::wstring& folder, const std::wstring& name);

}  // namespace e2e
