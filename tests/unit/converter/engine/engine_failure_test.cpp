/*
 * Checks how a failed run's log becomes a cause the user can be told. Raw lines go through
 * ParseLogLine first; ClassifyFailure then takes the error texts of the whole run together with
 * the temporary output's path and gives one kind. IsOutputError judges a single text, and
 * MissingDecoderReason works on parsed lines to name the codec. The lines are fixed samples, so no
 * engine runs.
 */
#include "converter/engine/engine_failure.h"

#include "converter/engine/engine_log.h"

#include <gtest/gtest.h>

namespace {

// Has to match the path inside the sample lines letter for letter, because that path is what tells
// an error about the output from one about the input.
const std::wstring kTemporary = L"C:\\out\\~orvina-7-1.tmp";

// The error lines of a run, as the engine writes them.
std::vector<std::wstring> Errors(const std::vector<std::wstring>& log) {
  // Keeps the order of the log and drops lines that are not errors. Fatal lines stay in, since
  // ParseLogLine counts them as errors too.
  std::vector<std::wstring> texts;
  for (const auto& line : log) {
    const LogLine parsed = ParseLogLine(line);
    if (parsed.isError) texts.push_back(parsed.text);
  }
  return texts;
}

TEST(EngineFailure, TheEnginesLinesAreToldInPlainWords) {
  const struct {
    std::vector<std::wstring> log;
    // The closing line alone cannot decide the kind: list.m3u8 and cut.mp4 both end in "Invalid
    // data found when processing input", yet the first is InputNotMedia and the second
    // InputDamaged because of the lines before it.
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
        L"[vist#0:0/png @ 0000000002b1c0c0] [error] Decoding error: Invalid data found when processing input",
        L"[error] Cannot determine format of input stream 0:0 after EOF", L"[fatal] Error marking filters as finished"},
       FailureKind::InputDamaged},
      {{L"[aist#0:1/mp3 @ 0000000002b1c0c0] [error] Decoding error: Invalid data found when processing input"},
       FailureKind::InputDamaged},
      {{L"[in#0/mpeg @ 0000000002b1c0c0] [error] Error during demuxing: I/O error"}, FailureKind::InputDamaged},
      {{L"[vist#0:0/none @ 0000000002b1c0c0] [error] Decoding requested, but no decoder found for: none"},
       FailureKind::TypeNotConvertible},
      {{L"[out#0/mp3 @ 0000000002b1c0c0] [error] Output file does not contain any stream"}, FailureKind::TypeNotConvertible},
      // The output's folder gone: the same words as a missing input, but about the output.
      {{L"[error] file:C:\\out\\~orvina-7-1.tmp: No such file or directory"}, FailureKind::OutputNotWritable},
      {{L"[out#0/mp3 @ 0000000002b1c0c0] [error] Error writing trailer: No space left on device",
        L"[out#0/mp3 @ 0000000002b1c0c0] [error] Error closing file: No space left on device"},
       FailureKind::OutputNotWritable},
      {{L"[error] av_interleaved_write_frame(): No space left on device",
        L"[error] Error writing trailer of file:C:\\out\\~orvina-7-1.tmp: No space left on device"},
       FailureKind::OutputNotWritable},
      {{L"[error] Conversion failed!"}, FailureKind::Unknown},
      {{}, FailureKind::Unknown},
  };
  for (const auto& c : cases) {
    // The message shows the length of the first line to help find the case; the empty log is
    // handled apart because front() needs an element.
    EXPECT_EQ(ClassifyFailure(Errors(c.log), kTemporary), c.kind) << (c.log.empty() ? 0 : c.log.front().size());
  }
}

// A text counts either by naming the temporary file in a write error or by the words of the write
// call itself.
TEST(EngineFailure, OnlyWritingTheOutputCountsAsAnOutputError) {
  EXPECT_TRUE(
      IsOutputError(L"Error writing trailer of file:C:\\out\\~orvina-7-1.tmp: No space left on device", kTemporary));
  // Names no file at all, so the path cannot be what marks it as an output error.
  EXPECT_TRUE(IsOutputError(L"av_interleaved_write_frame(): No space left on device", kTemporary));
  // A decoder that stumbles over one damaged frame, or a muxer that must wait for data, still
  // lets the output be written.
  EXPECT_FALSE(IsOutputError(L"Header missing", kTemporary));
  EXPECT_FALSE(IsOutputError(L"buffer underflow st=0 bufi=374 size=697", kTemporary));
  // Naming a file is not enough either: this path is the input's.
  EXPECT_FALSE(IsOutputError(L"file:C:\\in\\song.wav: corrupt input packet in stream 0", kTemporary));
}

// The speaker's tag gives the kind of stream and the end of the message gives the codec: vist with
// prores becomes "video (prores)", aist with tta becomes "audio (tta)".
TEST(EngineFailure, AMissingDecoderIsNamedWithItsStreamsKind) {
  const struct {
    std::wstring line;
    // Empty where no codec can be named. A vost speaker is an output stream, so its line says
    // nothing about the input file even though it names cinepak.
    std::wstring reason;
  } cases[] = {
      {L"[vist#0:0/prores @ 0000000002a1b2c0] [error] Decoding requested, but no decoder found for: prores",
       L"the converter has no decoder for this file's video (prores)"},
      {L"[aist#0:12/tta @ 00000001] [error] Decoding requested, but no decoder found for: tta",
       L"the converter has no decoder for this file's audio (tta)"},
      {L"[sist#1:0/ass @ 00000001] [error] Decoding requested, but no decoder found for: ass",
       L"the converter has no decoder for this file's subtitles (ass)"},
      // An unknown codec, or a speaker that is no input stream, names nothing.
      {L"[vist#0:0/none @ 00000001] [error] Decoding requested, but no decoder found for: none", L""},
      {L"[vost#0:0/mpeg4 @ 00000001] [error] Decoding requested, but no decoder found for: cinepak", L""},
      {L"[error] Decoding requested, but no decoder found for: cinepak", L""},
      {L"[in#0/mov,mp4 @ 00000001] [error] Invalid data found when processing input", L""},
  };
  // The parsed line is passed whole rather than just its text, because the speaker stands before
  // the level tag and ParseLogLine leaves it out of the text.
  for (const auto& c : cases) EXPECT_EQ(MissingDecoderReason({ParseLogLine(c.line)}), c.reason) << c.line.size();
}

}  // namespace
