// Why an output could not be written, in plain words that follow "Failed: ": the drive by its
// letter (or its share) with its free space, the folder by its path, from what the system says.
#pragma once

#include "converter/ports/job_ports.h"

#include <cstdint>
#include <string>

// A volume with less free than this after a write of ours failed has run out of room.
inline constexpr std::uint64_t kFullBelowBytes = 1u << 20;

// "0 bytes", "1 byte", "8 KB", "1.5 MB", "12.3 GB".
std::wstring SizeWords(std::uint64_t bytes);
// The engine's write failed or left the file short. place: asked while its unfinished file was
// still there; after: asked once it was removed. Empty when the place shows no reason.
std::wstring EngineWriteFault(const std::wstring& output, const OutputPlace& place, const OutputPlace& after);
// The library's own writes: making the temporary file beside the output, putting it in its place.
std::wstring ReserveFault(const std::wstring& output, std::uint32_t error, const OutputPlace& place);
std::wstring ReplaceFault(const std::wstring& output, std::uint32_t error, const OutputPlace& place);
