/*
 * Builds small WAV and BMP files byte by byte, and reads the header facts a test compares out of
 * WAV, MP3 and JPEG bytes. The parsers step from chunk, frame or segment to the next by its length
 * and return nothing when they find no usable facts. The other functions hand a command line to
 * RunOnHost and turn its exit code and printed text into a bool, colour names or stream fields.
 * RIFF and BMP numbers are little-endian, those of JPEG and the MP3 info frame big-endian, hence
 * the two readers.
 */
#include "media_files.h"

#include "case_folder.h"
#include "host_command.h"

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace e2e {

namespace {

// Low byte first: the value 300 in two bytes becomes 2C 01.
void Put(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void Put(Bytes& out, const char* text) { out.insert(out.end(), text, text + std::strlen(text)); }

// The caller must know that at + bytes lies within b; there is no range check here.
std::uint32_t Little(const Bytes& b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | b[at + static_cast<std::size_t>(i)];
  return value;
}
std::uint32_t Big(const Bytes& b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | b[at + static_cast<std::size_t>(i)];
  return value;
}
// The length is compared first, so a file that ends too early simply does not match.
bool TextAt(const Bytes& b, std::size_t at, const char* text) {
  const std::size_t length = std::strlen(text);
  return at + length <= b.size() && std::memcmp(b.data() + at, text, length) == 0;
}

}  // namespace

// Part of a frame is cut off: 0.5 s of stereo at 44100 gives 22050 frames, 88200 data bytes and a
// file of 88244 bytes.
Bytes SineWav(double seconds, int rate, int channels) {
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
  Bytes out;
  out.reserve(dataBytes + 44);
  Put(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, so the 44 header bytes count as 36.
  Put(out, 36 + dataBytes, 4);
  Put(out, "WAVEfmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);
  Put(out, static_cast<std::uint32_t>(channels), 2);
  Put(out, static_cast<std::uint32_t>(rate), 4);
  Put(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
  Put(out, static_cast<std::uint32_t>(channels * 2), 2);
  Put(out, 16, 2);
  Put(out, "data");
  Put(out, dataBytes, 4);
  // A second holds whole periods of 440 Hz, so the phase can restart there.
  const double step = 2 * 3.14159265358979 * 440 / rate;
  for (std::uint32_t i = 0; i < frames; ++i) {
    // The peak of 12000 stays well inside the 16-bit range. A negative sample keeps its two's
    // complement bits through the unsigned cast below.
    const auto sample = static_cast<std::int16_t>(std::lround(12000 * std::sin(step * (i % static_cast<std::uint32_t>(rate)))));
    for (int c = 0; c < channels; ++c) Put(out, static_cast<std::uint16_t>(sample), 2);
  }
  return out;
}

Bytes GradientBmp(int width, int height) {
  // Rounds a row up to a multiple of four: 5 pixels are 15 bytes, 15 + 3 = 18, and clearing the
  // low two bits gives 16.
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(height);
  Bytes out;
  Put(out, "BM");
  // The pixels start after a 14-byte file header and a 40-byte info header, 54 bytes in all.
  Put(out, 54 + pixelBytes, 4);
  Put(out, 0, 4);
  Put(out, 54, 4);
  Put(out, 40, 4);
  Put(out, static_cast<std::uint32_t>(width), 4);
  Put(out, static_cast<std::uint32_t>(height), 4);
  Put(out, 1, 2);
  Put(out, 24, 2);
  Put(out, 0, 4);
  Put(out, pixelBytes, 4);
  Put(out, 2835, 4);
  Put(out, 2835, 4);
  Put(out, 0, 4);
  Put(out, 0, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A pixel is stored blue, green, red: blue grows along the row, green from row to row, and
      // red wraps after 255.
      out.push_back(static_cast<std::uint8_t>(x * 255 / width));
      out.push_back(static_cast<std::uint8_t>(y * 255 / height));
      out.push_back(static_cast<std::uint8_t>((x + y) & 0xFF));
    }
    out.resize(out.size() + (stride - static_cast<std::uint32_t>(width) * 3), 0);
  }
  return out;
}

// The "fmt " chunk must come before "data", because the length in seconds needs its block size and
// rate. Other chunks are stepped over.
std::optional<WavFacts> ReadWav(const Bytes& file) {
  if (file.size() < 12 || !TextAt(file, 0, "RIFF") || !TextAt(file, 8, "WAVE")) return std::nullopt;
  std::optional<WavFacts> facts;
  int blockAlign = 0;
  for (std::size_t at = 12; at + 8 <= file.size();) {
    const std::uint32_t size = Little(file, at + 4, 4);
    if (TextAt(file, at, "fmt ") && at + 24 <= file.size()) {
      facts = WavFacts{static_cast<int>(Little(file, at + 8, 2)), static_cast<int>(Little(file, at + 10, 2)),
                       static_cast<int>(Little(file, at + 12, 4)), static_cast<int>(Little(file, at + 22, 2)), 0};
      blockAlign = static_cast<int>(Little(file, at + 20, 2));
    } else if (TextAt(file, at, "data")) {
      if (!facts || blockAlign == 0 || facts->rate == 0) return std::nullopt;
      // A data size larger than the file is cut to the bytes really there, so the duration is that
      // of the sound present.
      const std::size_t bytes = std::min<std::size_t>(size, file.size() - at - 8);
      // Whole frames only: 88200 bytes at 4 per frame are 22050 frames, at 44100 Hz 0.5 s.
      facts->seconds = static_cast<double>(bytes / static_cast<std::size_t>(blockAlign)) / facts->rate;
      return facts;
    }
    // RIFF pads a chunk of odd size with one byte its size does not count: size 5 moves on by 14.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

std::optional<Mp3Facts> ReadMp3(const Bytes& file) {
  std::size_t at = 0;
  // The ID3 size holds seven bits per byte and leaves out its own ten-byte header: 00 00 02 01 is
  // 2 * 128 + 1 = 257, so the frames start at 267.
  if (TextAt(file, 0, "ID3") && file.size() >= 10)
    at = 10 + ((file[6] & 0x7Fu) << 21 | (file[7] & 0x7Fu) << 14 | (file[8] & 0x7Fu) << 7 | (file[9] & 0x7Fu));
  // Indexed by the header's version bits: 0 is MPEG 2.5, 1 is reserved, 2 is MPEG 2 and 3 is MPEG
  // 1.
  static const int kRates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  static const int kMpeg1Kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int kMpeg2Kbps[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
  Mp3Facts facts = {0, 0, 0};
  int samplesPerFrame = 0, delay = 0, padding = 0;
  bool first = true;
  while (at + 4 <= file.size()) {
    const std::uint8_t b1 = file[at + 1], b2 = file[at + 2], b3 = file[at + 3];
    const int version = (b1 >> 3) & 3;
    const int rateIndex = (b2 >> 2) & 3;
    const int bitrateIndex = b2 >> 4;
    // Eleven set sync bits, a known version, Layer III and table entries that exist; this also
    // keeps the zero rates and bitrates out of the division below.
    if (file[at] != 0xFF || (b1 & 0xE0) != 0xE0 || version == 1 || ((b1 >> 1) & 3) != 1 || rateIndex == 3 ||
        bitrateIndex == 0 || bitrateIndex == 15)
      break;  // the end of the frames (a trailing tag, or damage)
    const bool mpeg1 = version == 3;
    const int rate = kRates[version][rateIndex];
    const int kbps = (mpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[bitrateIndex];
    // For MPEG 1 at 128 kbit/s and 44100 Hz, 18432000 / 44100 gives 417 bytes, or 418 with the
    // padding bit set.
    const std::size_t length = static_cast<std::size_t>((mpeg1 ? 144000 : 72000) * kbps / rate + ((b2 >> 1) & 1));
    // No rate occurs under two versions in the table, so an unchanged rate also means an unchanged
    // number of samples per frame.
    if (facts.rate != 0 && rate != facts.rate) return std::nullopt;
    facts.rate = rate;
    samplesPerFrame = mpeg1 ? 1152 : 576;
    const bool mono = (b3 >> 6) == 3;
    // The info tag follows the four header bytes and the side information, whose size depends on
    // version and channel mode.
    const std::size_t info = at + 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
    if (first && (TextAt(file, info, "Xing") || TextAt(file, info, "Info"))) {
      // The encoder's info frame: no audio, but its delay and padding say what a decoder drops.
      const std::uint32_t flags = Big(file, info + 4, 4);
      // Each flag announces an optional field before the encoder's part; with the four of them set
      // it starts at info + 120.
      std::size_t tag = info + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
      if (tag + 24 <= file.size()) {
        // Two 12-bit numbers share three bytes: 24 05 7C is a delay of 576 and a padding of 1404.
        delay = static_cast<int>(file[tag + 21] << 4 | file[tag + 22] >> 4);
        padding = static_cast<int>((file[tag + 22] & 0x0F) << 8 | file[tag + 23]);
      }
    } else {
      ++facts.frames;
    }
    first = false;
    at += length;
  }
  if (facts.frames == 0) return std::nullopt;
  // 40 frames of 1152 samples are 46080; less 576 and 1404 that leaves 44100, one second at 44100
  // Hz.
  facts.decodedSeconds = static_cast<double>(facts.frames * samplesPerFrame - delay - padding) / facts.rate;
  return facts;
}

// Steps over the segments after the start marker until a frame header gives the size; no pixel is
// decoded.
std::optional<JpegSize> ReadJpegSize(const Bytes& file) {
  if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= file.size()) {
    if (file[at] != 0xFF) return std::nullopt;
    const std::uint8_t marker = file[at + 1];
    // A marker may be preceded by extra FF bytes as filling.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    const std::uint32_t length = Big(file, at + 2, 2);
    // C0 to CF start a frame, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding
    // conditions).
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame && at + 9 <= file.size())
      return JpegSize{static_cast<int>(Big(file, at + 7, 2)), static_cast<int>(Big(file, at + 5, 2))};
    if (marker == 0xDA) return std::nullopt;  // picture data before any frame header
    // The length counts its own two bytes but not the two of the marker.
    at += 2 + length;
  }
  return std::nullopt;
}

// The arguments reach the shell as they are, so names inside them must already be quoted. With -y
// an existing file is replaced.
bool MakeWithHostEngine(const std::wstring& folder, const std::wstring& name, const std::string& arguments) {
  const auto run = RunOnHost(folder, "ffmpeg -nostdin -v error -y " + arguments + " " + ShellQuote(HostText(name)));
  return run && run->exitCode == 0;
}

bool MakeHugePicture(const std::wstring& folder, const std::wstring& name) {
  // Near the largest picture the engine takes.
  return MakeWithHostEngine(folder, name, "-f lavfi -i color=c=gray:s=16000x16000 -frames:v 1");
}

std::optional<std::vector<std::string>> CornerColours(const std::wstring& folder, const std::wstring& name) {
  std::string format;
  // 4 and w-5 lie equally far from their edges, which keeps the sample off the outermost pixels.
  for (const char* corner : {"4,4", "w-5,4", "4,h-5", "w-5,h-5"})
    for (const char* channel : {"r", "g", "b"})
      format += std::string("%[fx:p{") + corner + "}." + channel + ">0.5?1:0]";
  const auto run = RunOnHost(folder, "convert " + ShellQuote(HostText(name)) + " -format '" + format + "' info:");
  if (!run || run->exitCode != 0 || run->output.size() < 12) return std::nullopt;
  static const char* const kNames[] = {"black", "blue", "green", "cyan", "red", "magenta", "yellow", "white"};
  std::vector<std::string> colours;
  for (std::size_t corner = 0; corner < 4; ++corner) {
    int bits = 0;
    // Red weighs 4, green 2 and blue 1: "110" becomes 6, which is yellow.
    for (std::size_t channel = 0; channel < 3; ++channel) bits = bits * 2 + (run->output[corner * 3 + channel] == '1');
    colours.push_back(kNames[bits]);
  }
  return colours;
}

std::optional<MediaFacts> ProbeOnHost(const std::wstring& folder, const std::wstring& name) {
  const std::string file = ShellQuote(HostText(name));
  // Each stream's fields between [STREAM] and [/STREAM], then the decoder's last position.
  const auto run = RunOnHost(folder, "ffprobe -v error -show_streams " + file +
                                         " && ffmpeg -nostdin -v error -i " + file +
                                         " -f null -progress pipe:1 - | grep '^out_time_us=' | tail -n 1");
  if (!run || run->exitCode != 0) return std::nullopt;
  // The -1 stays when the decoder reported no position.
  MediaFacts facts{{}, {}, -1};
  std::map<std::string, std::string> stream;
  std::istringstream lines(run->output);
  for (std::string line; std::getline(lines, line);) {
    if (line == "[/STREAM]") {
      auto& kept = stream["codec_type"] == "video" ? facts.video : facts.audio;
      // The first stream of a kind wins. A subtitle or data stream also lands on the audio side
      // above, and is turned away here by its type.
      if (kept.empty() && (stream["codec_type"] == "video" || stream["codec_type"] == "audio")) kept = stream;
      stream.clear();
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    // Printed after the last [/STREAM], in microseconds: 1500000 becomes 1.5.
    if (line.compare(0, equals, "out_time_us") == 0)
      facts.decodedSeconds = std::atof(line.c_str() + equals + 1) / 1e6;
    else
      stream[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return facts;
}

}  // namespace e2e
