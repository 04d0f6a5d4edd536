/*
 * Makes test discs out of computed sound and later measures how well a decoded recording matches
 * that sound. Sweeps fill the tracks of a disc held in memory, and writing it lays the tracks end
 * to end in one raw image, with a cue sheet whose start times come from a running sector count.
 * The same samples then serve as the reference: one lag is found on the left channel, and both
 * channels are correlated at it.
 */
#include "test_disc.h"

#include <algorithm>
#include <cmath>

namespace e2e {

Pcm Sweep(int sectors, double hz) {
  const long frames = static_cast<long>(sectors) * kSectorFrames;
  const double seconds = frames / 44100.0;
  Pcm pcm;
  pcm.reserve(static_cast<std::size_t>(frames) * 2);
  for (long i = 0; i < frames; ++i) {
    const double t = i / 44100.0;
    // The phase of a frequency rising linearly from hz to 2 hz.
    const double phase = 2 * 3.14159265358979 * hz * (t + t * t / (2 * seconds));
    pcm.push_back(static_cast<std::int16_t>(std::lround(12000 * std::sin(phase))));
    pcm.push_back(static_cast<std::int16_t>(std::lround(9000 * std::sin(1.5 * phase))));
  }
  return pcm;
}

namespace {

TestTrack Audio(int sectors, double hz) { return {false, Sweep(sectors, hz), sectors}; }

// Holds for 0 to 99 only; a larger n gives a first character that is no digit.
std::string Two(int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); }

// 75 sectors make a second and 4500 a minute, so sector 750, where the third of the three tones
// starts, becomes 00:10:00.
std::string Msf(long sector) {
  return Two(static_cast<int>(sector / 4500)) + ":" + Two(static_cast<int>(sector / 75 % 60)) + ":" +
         Two(static_cast<int>(sector % 75));
}

}  // namespace

TestDisc ThreeTones() { return {{Audio(300, 440), Audio(450, 660), Audio(225, 880)}}; }

TestDisc DataFirst() { return {{{true, {}, 150}, Audio(150, 550)}}; }

TestDisc NinetyNineShortTracks() {
  TestDisc disc;
  for (int n = 1; n <= 99; ++n) disc.tracks.push_back(Audio(20, 200 + 10 * n));
  return disc;
}

void WriteDisc(const CaseFolder& folder, const std::wstring& name, const TestDisc& disc) {
  std::vector<std::uint8_t> image;
  std::string sheet;
  if (disc.unreadableSector >= 0) sheet += "REM UNREADABLE-SECTOR " + std::to_string(disc.unreadableSector) + "\r\n";
  if (disc.readDelayMs > 0) sheet += "REM READ-DELAY-MS " + std::to_string(disc.readDelayMs) + "\r\n";
  sheet += "FILE \"" + std::string(name.begin(), name.end()) + ".bin\" BINARY\r\n";
  long sector = 0;
  for (std::size_t i = 0; i < disc.tracks.size(); ++i) {
    const TestTrack& track = disc.tracks[i];
    sheet += "  TRACK " + Two(static_cast<int>(i + 1)) + (track.data ? " MODE1/2352\r\n" : " AUDIO\r\n");
    sheet += "    INDEX 01 " + Msf(sector) + "\r\n";
    if (track.data) {
      // A data sector's sync pattern and then filler: anything but sound.
      for (int s = 0; s < track.sectors; ++s) {
        const std::uint8_t sync[12] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
        image.insert(image.end(), sync, sync + 12);
        image.resize(image.size() + 2352 - 12, 0x55);
      }
    } else {
      // The sound must fill exactly track.sectors sectors, since the next INDEX is reckoned from
      // that count and not from the bytes written.
      for (const std::int16_t sample : track.sound) {
        image.push_back(static_cast<std::uint8_t>(sample & 0xFF));
        image.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xFF));
      }
    }
    sector += track.sectors;
  }
  folder.WriteBytes(name + L".bin", image);
  folder.WriteText(name + L".cue", sheet);
}

namespace {

double Correlation(const Pcm& a, const Pcm& b, long lag, int channel) {
  double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  long n = 0;
  const long frames = static_cast<long>(a.size() / 2);
  for (long i = 0; i < frames; ++i) {
    const long j = i + lag;
    if (j < 0 || static_cast<std::size_t>(j) * 2 >= b.size()) continue;
    const double x = a[static_cast<std::size_t>(i) * 2 + channel], y = b[static_cast<std::size_t>(j) * 2 + channel];
    sa += x, sb += y, saa += x * x, sbb += y * y, sab += x * y;
    ++n;
  }
  if (n == 0) return 0;
  const double cov = sab - sa * sb / n, va = saa - sa * sa / n, vb = sbb - sb * sb / n;
  // A constant channel has no variance; it scores 0 here instead of dividing by zero.
  return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0;
}

}  // namespace

SoundMatch Match(const Pcm& source, const Pcm& decoded) {
  const long frames = static_cast<long>(source.size() / 2), decodedFrames = static_cast<long>(decoded.size() / 2);
  // The lag from a window of the left channel: integer sums, which stay quick where x86 is emulated.
  constexpr long kWindow = 4096, kMaxLag = 2048;
  // Starts half a second in, or a quarter in for short tracks: 20 sectors are 11760 frames, so the
  // window is 2940 to 7035 and even a lag of -2048 stays inside the decoding.
  const long start = std::min<long>(22050, frames / 4);
  long best = 0;
  double bestScore = -1;
  for (long lag = -kMaxLag; lag <= kMaxLag; ++lag) {
    std::int64_t dot = 0, energy = 0;
    for (long i = start; i < start + kWindow && i < frames; ++i) {
      const long j = i + lag;
      if (j < 0 || j >= decodedFrames) continue;
      const std::int64_t x = source[static_cast<std::size_t>(i) * 2], y = decoded[static_cast<std::size_t>(j) * 2];
      dot += x * y;
      energy += y * y;
    }
    // Dividing by the decoding's energy keeps a louder stretch from winning by loudness alone.
    // Silence scores -1, which never beats the initial best, so a silent decoding leaves the lag
    // at 0.
    const double score = energy > 0 ? static_cast<double>(dot) / std::sqrt(static_cast<double>(energy)) : -1;
    if (score > bestScore) bestScore = score, best = lag;
  }
  // A positive lag means the sound comes later in the decoding than in the source.
  return {decodedFrames - frames, best, Correlation(source, decoded, best, 0), Correlation(source, decoded, best, 1)};
}

}  // namespace e2e
