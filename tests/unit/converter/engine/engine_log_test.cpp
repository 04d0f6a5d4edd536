/*
 * Checks the readers that pick facts out of FFmpeg's log. ParseLogLine strips the tags and notes
 * whether the line is an error; the other three take text in that stripped form and give a
 * duration, a picture's size and depth, or a channel count. Each of those three returns an empty
 * optional for a line that does not fit, including media tags and file names that imitate a real
 * one.
 */
#include "converter/engine/engine_log.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineLog, LevelAndComponentTagsAreRead) {
  const struct {
    std::wstring line;
    bool isError;
    // Spaces after the level tag are kept, as in the Duration case. The genuine lines in the tests
    // below are indented by two spaces and the imitations by four.
    std::wstring text;
  } cases[] = {
      {L"[error] file:x.wav: No such file or directory", true, L"file:x.wav: No such file or directory"},
      {L"[mp2 @ 0000000000cf8d00] [error] Specified sample rate 8000 is not supported", true,
       L"Specified sample rate 8000 is not supported"},
      {L"[fatal] Out of memory", true, L"Out of memory"},
      {L"[info]   Duration: 00:00:05.00, bitrate: 2822 kb/s", false, L"  Duration: 00:00:05.00, bitrate: 2822 kb/s"},
      {L"[warning] Guessed Channel Layout", false, L"Guessed Channel Layout"},
      {L"no tag at all", false, L"no tag at all"},
  };
  for (const auto& c : cases) {
    const LogLine parsed = ParseLogLine(c.line);
    EXPECT_EQ(parsed.isError, c.isError) << c.line.size();
    EXPECT_EQ(parsed.text, c.text);
  }
}

TEST(EngineLog, DurationOfTheInput) {
  EXPECT_EQ(ParseDurationMicroseconds(L"  Duration: 00:00:05.00, bitrate: 2822 kb/s"), 5000000);
  // 01:02:03.45 is 3723 seconds and 450000 microseconds. The LL suffix is needed because 3723
  // million does not fit in a 32-bit int.
  EXPECT_EQ(ParseDurationMicroseconds(L"  Duration: 01:02:03.45, start: 0"), ((3600 + 120 + 3) * 1000000LL) + 450000);
  // The fraction is scaled by its number of digits: .5 means 500000 microseconds, not 5
  // hundredths.
  EXPECT_EQ(ParseDurationMicroseconds(L"  Duration: 00:30:00.5"), 1800500000);
  EXPECT_FALSE(ParseDurationMicroseconds(L"  Duration: N/A, bitrate: N/A").has_value());
  EXPECT_FALSE(ParseDurationMicroseconds(L"  Stream #0:0: Audio: pcm_s16le").has_value());
  // A tag of the media whose key imitates the line, listed under "Metadata:" before the real one.
  EXPECT_FALSE(ParseDurationMicroseconds(L"    Duration: 01:00:00.00: v").has_value());
}

TEST(EngineLog, PictureStreamGivesSizeAndBitsPerPixel) {
  const struct {
    std::wstring text;
    // The depth comes from the pixel format's name: rgba gives 32, pal8 gives 8 and monow gives 1.
    // yuvj444p has three full planes of 8 bits, hence 24.
    int width, height, bits;
  } pictures[] = {
      {L"  Stream #0:0: Video: png, rgb24(pc), 640x480 [SAR 1:1 DAR 4:3], 25 tbr, 25 tbn, 25 tbc", 640, 480, 24},
      {L"  Stream #0:0: Video: png, rgba(pc), 64x48 [SAR 1:1 DAR 4:3], 25 tbr", 64, 48, 32},
      {L"  Stream #0:0: Video: bmp, bgr24, 101x37, 25 tbr, 25 tbn, 25 tbc", 101, 37, 24},
      {L"  Stream #0:0: Video: mjpeg (Baseline), yuvj444p(pc, bt470bg/unknown/unknown), 64x48 [SAR 1:1 DAR 4:3], 25 tbr",
       64, 48, 24},
      {L"  Stream #0:0: Video: gif, pal8, 10x20, 10 fps", 10, 20, 8},
      {L"  Stream #0:0: Video: png, gray16be(pc), 9x9", 9, 9, 16},
      {L"  Stream #0:0: Video: bmp, monow, 8x8", 8, 8, 1},
  };
  for (const auto& p : pictures) {
    // Commas also occur inside parentheses, as in yuvj444p(pc, bt470bg/unknown/unknown), so the
    // size cannot be found by counting commas from the left.
    const auto stream = ParsePictureStream(p.text);
    // Ends the test on an empty result, which the lines below would otherwise dereference.
    ASSERT_TRUE(stream.has_value()) << p.width;
    EXPECT_EQ(stream->width, p.width);
    EXPECT_EQ(stream->height, p.height);
    EXPECT_EQ(stream->bitsPerPixel, p.bits);
  }
  // Undecodable data, sound, and other lines give nothing.
  for (const std::wstring text :
       {L"  Stream #0:0: Video: png, none(pc), 25 tbr, 25 tbn, 25 tbc",
        L"  Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 44100 Hz, stereo, s16, 1411 kb/s",
        L"Input #0, png_pipe, from 'file:C:\\Stream #0:0: Video: png, rgb24, 5x5.png':",
        L"  Stream #0:0: Video: png, rgb24(pc), 0x480",
        L"    Stream #0:0: Video: png, rgb24, 16384x16384, x: a tag of the media"})
    EXPECT_FALSE(ParsePictureStream(text).has_value()) << text.size();
}

TEST(EngineLog, AudioStreamGivesTheChannelsWritten) {
  const struct {
    std::wstring text;
    // This is the count for the output, not the source: 5.1 sound comes down to 2, while mono
    // stays 1 whether it is written as "mono" or "1 channels".
    int channels;
  } streams[] = {
      {L"  Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 8000 Hz, mono, s16, 128 kb/s", 1},
      {L"  Stream #0:1[0x1c0]: Audio: mp2, 44100 Hz, stereo, fltp, 384 kb/s", 2},
      {L"  Stream #0:1(und): Audio: aac (LC) (mp4a / 0x6134706D), 48000 Hz, 5.1(side), fltp, 341 kb/s", 2},
      {L"  Stream #0:0: Audio: pcm_s16le, 22050 Hz, 1 channels, s16", 1},
  };
  for (const auto& s : streams) EXPECT_EQ(ParseAudioStreamChannels(s.text), s.channels) << s.text.size();
  // The Input line holds both "mono" and "8000 Hz", but only as part of a file name.
  for (const std::wstring text : {L"  Stream #0:0: Video: mpeg1video, yuv420p(tv), 320x240, 25 fps",
                                  L"    Stream #0:0: Audio: mp3, 44100 Hz, mono, x: a tag of the media",
                                  L"Input #0, wav, from 'file:mono 8000 Hz.wav':", L""})
    EXPECT_FALSE(ParseAudioStreamChannels(text).has_value()) << text.size();
}

}  // namespace
