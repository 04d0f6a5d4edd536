/*
 * Forms track texts and picks a disc's audio tracks from its table of contents by number.
 */
#include "track_texts.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <iterator>

namespace {

constexpr uint8_t kDataTrackControl = 0x04;

}  // namespace

std::wstring TrackText(wchar_t driveLetter, int trackNumber) {
  wchar_t text[16] = {};
  std::swprintf(text, 16, L"%c:\\Track%02d", driveLetter, trackNumber);
  return text;
}

std::vector<std::wstring> AudioTrackTexts(wchar_t driveLetter, const CdromToc& disc) {
  std::vector<std::wstring> tracks;
  // Only the disc's own tracks exist; track texts have two digits, as the track dialog lists them.
  const int first = std::max<int>(disc.firstTrack, 1);
  const int last = std::min<int>(disc.lastTrack, kMaxTrackNumber);
  // A table of zeros gives first 1 and last 0, so the list is empty.
  for (int number = first; number <= last; ++number) {
    const auto entry = std::find_if(std::begin(disc.trackData), std::end(disc.trackData),
                                    [&](const CdTrackData& data) { return data.trackNumber == number; });
    // A track with no entry in the table is kept; only an entry with the data bit set is left out.
    if (entry != std::end(disc.trackData) && (entry->controlAndAdr & kDataTrackControl)) continue;
    tracks.push_back(TrackText(driveLetter, number));
  }
  return tracks;
}
