// The channel count a WAV file states in its header, read without running the engine.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// head is the file's beginning; nothing when it is not a RIFF WAVE file whose format chunk lies
// within head and names at least one channel.
std::optional<int> WavChannelCount(const std::vector<std::uint8_t>& head);
