// Timing the shipped engine run directly, as the benchmarks compare the library and the window with it.
#pragma once

#include <string>
#include <vector>

// The middle one of values (of an even count, the upper middle).
double Median(std::vector<double> values);
// Seconds on the performance counter.
double Now();
// ffmpeg.exe converting input to an MP3 at 8000 Hz mono with the library's own arguments; seconds
// from its start to its exit, or -1 when it could not start.
double RunEngineDirectly(const std::wstring& engine, const std::wstring& input, const std::wstring& output);
