// The texts that name a disc's tracks, as the track dialog lists them and a CD pattern matches them.
#pragma once

#include <string>
#include <vector>

#include "converter/orvina_dll.h"

inline constexpr int kMaxTrackNumber = 99;

// "D:\Track03"
std::wstring TrackText(wchar_t driveLetter, int trackNumber);
// The audio tracks of the disc as track texts of the drive; data tracks are left out.
std::vector<std::wstring> AudioTrackTexts(wchar_t driveLetter, const CdromToc& disc);
