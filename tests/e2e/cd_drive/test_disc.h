// Audio CD images made in the test from known sound, for the CD-ROM drive the harness gives the
// program (scripts/lib/test-cd-drive), and what a converted track must sound like.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/driver/case_folder.h"

namespace e2e {

// 44.1 kHz 16-bit stereo, as a disc holds it: left and right interleaved, little-endian.
using Pcm = std::vector<std::int16_t>;
inline constexpr int kSectorFrames = 588;  // stereo frames in one 2352-byte sector

// A sweep from hz up an octave over its length on the left and one a fifth higher on the right, so
// that a shifted, swapped or foreign stretch of sound cannot pass for it.
Pcm Sweep(int sectors, double hz);

struct TestTrack {
  bool data;
  Pcm sound;  // audio tracks only
  int sectors;
};
struct TestDisc {
  std::vector<TestTrack> tracks;
  // Faults of the drive (the stand-in's REM lines): a sector it cannot read, a delay per read.
  long unreadableSector = -1;
  int readDelayMs = 0;
};

// Tones of 4, 6 and 3 seconds, each of another pitch.
TestDisc ThreeTones();
// A data track first, then one of sound.
TestDisc DataFirst();
// 99 tracks of a quarter second each.
TestDisc NinetyNineShortTracks();

// Writes NAME.bin and NAME.cue into the folder.
void WriteDisc(const CaseFolder& folder, const std::wstring& name, const TestDisc& disc);

struct SoundMatch {
  long frameDifference;  // decoded length less the source's, in stereo frames
  long lag;              // where the source best lines up in the decoding, in frames
  double left, right;    // correlation of each channel at that lag
};
// How decoded sound (the same format) lines up with its source.
SoundMatch Match(const Pcm& source, const Pcm& decoded);

}  // namespace e2e
