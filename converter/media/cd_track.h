// Which sectors of the disc hold a track, from the track text and the table of contents.
#pragma once

#include "converter/orvina_dll.h"

#include <cstdint>
#include <optional>
#include <string>

inline constexpr std::uint32_t kRawSectorBytes = 2352;  // 1/75 s of 44.1 kHz 16-bit stereo

// "D:\Track03.cda" gives 3; anything not of the form X:\TrackNN.cda (NN 01 to 99) gives nothing.
std::optional<int> ParseTrackText(const std::wstring& text);

struct SectorRange {
  std::uint32_t first;
  std::uint32_t count;
};

enum class TrackProblem { None, NotOnDisc, DataTrack, BadTable };

struct TrackSectors {
  TrackProblem problem;
  SectorRange range;
};

// The first session's lead-out (6750), the second's lead-in (4500) and the data track's pregap (150).
inline constexpr std::uint32_t kSessionGapSectors = 11400;

// From the track's start to the next entry's start (the next track or the lead-out); an audio
// track followed by a data track ends kSessionGapSectors earlier.
TrackSectors FindTrackSectors(const CdromToc& toc, int track);
// An MSF address less the 150 frames of the lead-in's two seconds; negative for an address before it.
std::int64_t LogicalSector(const CdTrackData& entry);
