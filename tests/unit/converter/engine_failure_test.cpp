/*
 * Checks how the engine's error lines become a failure kind, an output error or a reason naming a
 * missing decoder. Raw log lines first go through ParseLogLine, and just the errors are handed to
 * ClassifyFailure. The other two functions are given message texts directly.
 */
#include "converter/engine_failure.h"

#include "converter/engine_log.h"

#include <gtest/gtest.h>

namespace {

// An output error is told from an input error partly by this path in the text, so the log lines
// below spell it exactly the same way.
const std::wstring kTemporary = L"C:\\out\\~orvina-7-1.tmp";

// The error lines of a run, as the engine writes them.
std::vector<std::wstring> Errors(const std::vector<std::wstring>& log) {
  std::vector<std::wstring> texts;
  for (const auto& line : log) {
    const LogLine parsed = ParseLogLine(line);
    if (parsed.isError) texts.push_back(parsed.text);
  }
  return texts;
}

TEST(EngineFailure, TheEnginesLinesAreToldInPlainWords) {
  // The same closing line, "Invalid data found when processing input", stands for different kinds.
  // Alone it means the input is not media; after "moov atom not found" it means a damaged file. An
  // earlier line from a component is not enough for that, since the http and hls lines still end
  // as InputNotMedia. An empty log gives Unknown.
  const struct {
    std::vector<std::wstring> log;
    FailureKind kind;
  } cases[] = {
      {{L"[error] file:C:\\in\\noise.wav: Invalid data found when processing input"}, FailureKind::InputNotMedia},
      {{L"[error] file:C:\\in\\gone.wav: No such file or directory"}, FailureKind::InputNotMedia},
      {{L"[http @ 0000000002b1c0c0] [error] Protocol 'http' not on whitelist 'file'!",
        L"[hls @ 0000000002b1c0c0] [error] Error when loading first segment 'http://127.0.0.1:9/a.ts'",
        L"[error] file:C:\\in\\list.m3u8: Invalid data found when processing input"},
       FailureKind::InputNotMedia},
      // A reader that knew the type and then met the file's end.
      {{L"[mov,mp4,m4a,3gp,3g2,mj2 @ 0000000002b1c0c0] [error] moov atom not found",
        L"[error] file:C:\\in\\cut.mp4: Invalid data found when processing input"},
       FailureKind::InputDamaged},
      {{L"[mp3 @ 0000000002b1c0c0] [error] Failed to read frame size: Could not seek to 1026."},
       FailureKind::InputDamaged},
      {{L"[png @ 0000000002b1c0c0] [error] chunk too big",
        L"[error] Error while decoding stream #0:0: Invalid data found when processing input",
        L"[error] Cannot determine format of input stream 0:0 after EOF", L"[fatal] Error marking filters as finished"},
       FailureKind::InputDamaged},
      {{L"[error] Decoder (codec none) not found for input stream #0:0"}, FailureKind::TypeNotConvertible},
      {{L"[error] Output file #0 does not contain any stream"}, FailureKind::TypeNotConvertible},
      // The output's folder gone: the same words as a missing input, but about the output.
      {{L"[error] file:C:\\out\\~orvina-7-1.tmp: No such file or directory"}, FailureKind::OutputNotWritable},
      {{L"[error] Error writing trailer of file:C:\\out\\~orvina-7-1.tmp: No space left on device",
        L"[error] Error closing file file:C:\\out\\~orvina-7-1.tmp: No space left on device"},
       FailureKind::OutputNotWritable},
      {{L"[error] av_interleaved_write_frame(): No space left on device",
        L"[error] Error writing trailer of file:C:\\out\\~orvina-7-1.tmp: No space left on device"},
       FailureKind::OutputNotWritable},
      {{L"[error] Conversion failed!"}, FailureKind::Unknown},
      {{}, FailureKind::Unknown},
  };
  for (const auto& c : cases) {
    // A mismatch prints the length of the case's first log line as a hint to which case failed, or
    // 0 for an empty log.
    EXPECT_EQ(ClassifyFailure(Errors(c.log), kTemporary), c.kind) << (c.log.empty() ? 0 : c.log.front().size());
  }
}

TEST(EngineFailure, OnlyWritingTheOutputCountsAsAnOutputError) {
  EXPECT_TRUE(
      IsOutputError(L"Error writing trailer of file:C:\\out\\~orvina-7-1.tmp: No space left on device", kTemporary));
  // This text names no file at all, so the failed write has to be recognised by the function name
  // in it.
  EXPECT_TRUE(IsOutputError(L"av_interleaved_write_frame(): No space left on device", kTemporary));
  // A decoder that stumbles over one damaged frame, or a muxer that must wait for data, still
  // lets the output be written.
  EXPECT_FALSE(IsOutputError(L"Header missing", kTemporary));
  EXPECT_FALSE(IsOutputError(L"buffer underflow st=0 bufi=374 size=697", kTemporary));
  // A path in the text is not enough either: this one is the input's.
  EXPECT_FALSE(IsOutputError(L"file:C:\\in\\song.wav: corrupt input packet in stream 0", kTemporary));
}

TEST(EngineFailure, AMissingDecoderIsNamedWithItsStreamsKind) {
  // The bracketed id and the language after the stream number may be absent, as for #0:10, so the
  // kind cannot be found at a fixed position.
  const std::vector<std::wstring> streams = {
      L"  Stream #0:0[0x1](und): Video: prores (HQ) (apch / 0x68637061), yuv422p10le, 320x240, 25 fps",
      L"  Stream #0:1[0x2](eng): Audio: tta, 44100 Hz, stereo, s16p",
      L"  Stream #0:10: Audio: mp3, 44100 Hz, mono, fltp, 64 kb/s",
      // Another stream mentioned further on in a line is not described by it.
      L"  Stream #0:3: Data: bin_data (Stream #0:2: Video: x)"};
  // The codec comes from the error and the kind from the stream's line: #0:0 is described as
  // Video, so prores gives "video (prores)". Stream 0:2 appears only inside the line of 0:3, so
  // cinepak gets an empty reason instead of a guess.
  const struct {
    std::wstring error;
    std::wstring reason;
  } cases[] = {
      {L"Decoder (codec prores) not found for input stream #0:0",
       L"the converter has no decoder for this file's video (prores)"},
      {L"Decoder (codec tta) not found for input stream #0:1",
       L"the converter has no decoder for this file's audio (tta)"},
      // An unknown codec or a stream the description leaves out names nothing.
      {L"Decoder (codec none) not found for input stream #0:0", L""},
      {L"Decoder (codec cinepak) not found for input stream #0:2", L""},
      {L"Invalid data found when processing input", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(MissingDecoderReason({c.error}, streams), c.reason) << c.error.size();
}

}  // namespace
