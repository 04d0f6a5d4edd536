// What the engine is asked to do for each kind of conversion.
#pragma once

#include "converter/media/heif_picture.h"

#include <optional>
#include <string>
#include <vector>

struct MediaFormat {
  std::wstring extension;  // lower case, with the dot
  std::wstring name;  // as the messages show it
  bool hasPicture;
  std::vector<std::wstring> outputArguments;  // container and codecs
  std::vector<int> rates;  // the rates its audio codec takes; empty: any
};

// By the output path's extension, without regard to letter case.
std::optional<MediaFormat> MediaFormatFor(const std::wstring& outputPath);
std::wstring SupportedMediaExtensions();
// A rate text of digits only, 8000 to 48000 Hz.
std::optional<int> ParseSampleRate(const std::wstring& text);
bool FormatTakesRate(const MediaFormat& format, int rate);

// The audio's constant bit rate in kbit/s for a rate and the channels written (1 or 2): enough
// for speech and music to stay clear at that rate, and one the codecs offer there.
int AudioKbps(int rate, int channels);

// channels: what the output's audio will have, 1 or 2 (more are mixed down to two).
std::vector<std::wstring> MediaArguments(const std::wstring& input, const MediaFormat& format, int rate,
                                         int channels, const std::wstring& temporaryOutput);
// heif: the layout of a HEIF photo, whose tiles are put together and turned as it says.
std::vector<std::wstring> ImageArguments(const std::wstring& input, int width, int height, int quality,
                                         const std::wstring& temporaryOutput, const HeifPicture* heif = nullptr);
// The engine's filters for a HEIF photo, from its coded images to the picture shown, ending in [picture].
std::wstring HeifFilterGraph(const HeifPicture& heif, const std::wstring& then);
// The engine describes the input and stops: enough to learn a picture's size and pixel format.
std::vector<std::wstring> ProbeArguments(const std::wstring& input);
// Raw CD audio (44.1 kHz, 16-bit little-endian stereo) arrives on the engine's standard input.
std::vector<std::wstring> CdArguments(const std::wstring& temporaryOutput);

// The engine's JPEG scale runs from 2 (best) to 31; quality 100 is the best.
int JpegScaleForQuality(int quality);
