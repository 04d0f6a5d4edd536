#include "converter/media/cd_track.h"

namespace {

wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

std::optional<int> ParseTrackText(const std::wstring& text) {
  const std::wstring word = L"track";
  const std::wstring suffix = L".cda";
  if (text.size() != 14 || AsciiLower(text[0]) < L'a' || AsciiLower(text[0]) > L'z' || text[1] != L':' || text[2] != L'\\')
    return std::nullopt;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (AsciiLower(text[3 + i]) != word[i]) return std::nullopt;
  for (std::size_t i = 0; i < suffix.size(); ++i)
    if (AsciiLower(text[10 + i]) != suffix[i]) return std::nullopt;
  if (!IsDigit(text[8]) || !IsDigit(text[9])) return std::nullopt;
  const int track = (text[8] - L'0') * 10 + (text[9] - L'0');
  if (track == 0) return std::nullopt;
  return track;
}

std::int64_t LogicalSector(const CdTrackData& entry) {
  return (std::int64_t{entry.address[1]} * 60 + entry.address[2]) * 75 + entry.address[3] - 150;
}

TrackSectors FindTrackSectors(const CdromToc& toc, int track) {
  if (toc.firstTrack == 0 || toc.lastTrack < toc.firstTrack) return {TrackProblem::BadTable, {}};
  if (track < toc.firstTrack || track > toc.lastTrack) return {TrackProblem::NotOnDisc, {}};
  // The tracks' entries and, after them, the lead-out's.
  const int entries = toc.lastTrack - toc.firstTrack + 2;
  if (entries > kCdTocMaxTracks) return {TrackProblem::BadTable, {}};
  for (int i = 0; i + 1 < entries; ++i) {
    const CdTrackData& entry = toc.trackData[i];
    if (entry.trackNumber != track) continue;
    if (entry.controlAndAdr & 0x04) return {TrackProblem::DataTrack, {}};
    const std::int64_t start = LogicalSector(entry);
    std::int64_t end = LogicalSector(toc.trackData[i + 1]);
    if (start < 0 || end <= start) return {TrackProblem::BadTable, {}};
    // On a disc with a data session after the audio one, the table has the last audio track run
    // on to the data track, over the gap between the sessions; that gap holds no audio.
    const bool nextIsData = i + 2 < entries && (toc.trackData[i + 1].controlAndAdr & 0x04);
    if (nextIsData && end - kSessionGapSectors > start) end -= kSessionGapSectors;
    return {TrackProblem::None, {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)}};
  }
  return {TrackProblem::NotOnDisc, {}};
}
