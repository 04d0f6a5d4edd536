// Reading the engine's log (its standard error, each line tagged with its level).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct LogLine {
  bool isError;  // error, fatal or panic
  std::wstring text;  // without the component and level tags
  std::wstring speaker;  // the component's name ("vist#0:1/prores" in "[vist#0:1/prores @ 0x5] "), if any
};

LogLine ParseLogLine(const std::wstring& line);
// The lines below describe the input as the engine does under "Input #0", indented by two blanks;
// a line indented otherwise (a tag of the media, "    title : ...") is none of them.

// "  Duration: 00:01:02.50, ..." of the input; nothing when the input's length is unknown.
std::optional<std::int64_t> ParseDurationMicroseconds(const std::wstring& text);

struct PictureStream {
  int width;
  int height;
  int bitsPerPixel;
};

// "  Stream #0:0: ...", of any kind.
bool IsStreamLine(const std::wstring& text);
// "  Stream #0:0: Video: png, rgb24(pc), 640x480 [SAR 1:1 DAR 4:3], ..." of a decodable picture.
std::optional<PictureStream> ParsePictureStream(const std::wstring& text);
int BitsPerPixel(const std::wstring& pixelFormat);

// "  Stream #0:1: Audio: mp3, 44100 Hz, mono, fltp, 64 kb/s": the channels a job writes of it, 1 for
// mono and 2 for any other layout (more are mixed down).
std::optional<int> ParseAudioStreamChannels(const std::wstring& text);
