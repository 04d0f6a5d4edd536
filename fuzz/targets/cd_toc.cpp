// A disc's table of contents, as any drive may report it, and a track text: the sectors a track
// is read from lie within the track, and reading them stays within them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "converter/job/cd_audio_feed.h"
#include "converter/media/cd_track.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

namespace {

// Fails the reads the input chooses; every read must lie within the track.
class Disc : public CdSectorReader {
 public:
  Disc(FuzzInput& in, SectorRange track) : m_in(in), m_track(track) {}
  bool Read(std::uint32_t first, std::uint32_t count, std::uint8_t* out) override {
    Check(count > 0 && first >= m_track.first && first - m_track.first + count <= m_track.count,
          "only the track's own sectors are read");
    if (m_in.Byte() % 4 == 3) return false;
    std::memset(out, 0x5A, std::size_t{count} * kRawSectorBytes);
    return true;
  }
  std::optional<wchar_t> DriveLetter() override { return L'D'; }
  bool HoldsADisc() override { return true; }

 private:
  FuzzInput& m_in;
  SectorRange m_track;
};

void ReadTrack(FuzzInput& in, SectorRange range) {
  Progress progress;
  Disc disc(in, range);
  CdAudioFeed feed(disc, range, progress);
  std::uint64_t bytes = 0;
  std::vector<std::uint8_t> chunk;
  while (feed.Next(chunk)) {
    bytes += chunk.size();
    Check(progress.Percent() >= 0 && progress.Percent() <= 99, "reading a track shows 0 to 99 percent");
  }
  Check(feed.Complete() == feed.Problem().empty(), "a track is read whole unless a sector could not be read");
  if (feed.Complete()) Check(bytes == std::uint64_t{range.count} * kRawSectorBytes, "a whole track is every sector");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  std::wstring text(14, L' ');
  for (wchar_t& c : text) c = in.Char();
  if (const auto parsed = ParseTrackText(text)) {
    Check(*parsed >= 1 && *parsed <= 99, "a track text names track 1 to 99");
    Check(text.substr(8, 2) == (*parsed < 10 ? L"0" : L"") + std::to_wstring(*parsed), "the number is the text's");
  }

  CdromToc toc = {};
  const auto bytes = in.Bytes(sizeof(toc));
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<std::uint8_t*>(&toc));
  const int track = in.Byte();
  const TrackSectors sectors = FindTrackSectors(toc, track);
  if (sectors.problem != TrackProblem::None) return 0;
  Check(track >= toc.firstTrack && track <= toc.lastTrack, "a track found is on the disc");
  const int index = [&] {
    for (int i = 0; i <= toc.lastTrack - toc.firstTrack; ++i)
      if (toc.trackData[i].trackNumber == track) return i;
    return -1;
  }();
  Check(index >= 0, "a track found has an entry");
  const CdTrackData& entry = toc.trackData[index];
  Check((entry.controlAndAdr & 0x04) == 0, "a track found holds audio");
  Check(sectors.range.count > 0 && sectors.range.first == LogicalSector(entry), "a track starts at its entry");
  Check(std::int64_t{sectors.range.first} + sectors.range.count <= LogicalSector(toc.trackData[index + 1]),
        "a track ends by the next entry");
  // Reading every sector of a long track takes long; its bounds are checked above.
  if (sectors.range.count <= 2000) ReadTrack(in, sectors.range);
  return 0;
}
