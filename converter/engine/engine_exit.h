// What the engine's exit code says when its log gave no plainer reason: a crash by the system's
// name for it, FFmpeg's error by its meaning, an end from outside as such.
#pragma once

#include <cstdint>
#include <string>

// To follow "Failed: ". saidWhy: the engine flagged an error line before it ended.
std::wstring ExitCodeReason(std::uint32_t exitCode, bool saidWhy);
// The exit code of a process that crashed (an NTSTATUS error that is none of FFmpeg's codes).
bool IsCrash(std::uint32_t exitCode);
