// The failure readers over the engine's error lines: a missing decoder is told with the kind of
// the input stream that says it ("vist#0:1/..." is video) and the codec as the engine wrote it; a
// line that only looks like one names nothing; an error about the output path is always an output
// error.
#include <cstdint>
#include <string>
#include <vector>

#include "converter/engine/engine_exit.h"
#include "converter/engine/engine_failure.h"
#include "converter/engine/engine_log.h"
#include "fuzz/engine_text.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

namespace {

const struct {
  wchar_t letter;
  const wchar_t* kind;
} kKinds[] = {{L'v', L"video"}, {L'a', L"audio"}, {L's', L"subtitles"}, {L'd', L"data"}, {L't', L"attachment"}};

// A name as the engine gives a codec or a format: any text but the "@" and "]" that end a
// component's name in a line.
std::wstring NamePart(FuzzInput& in) {
  std::wstring name;
  for (const wchar_t c : OneLine(in.Text()))
    if (c != L'@' && c != L']') name += c;
  return name;
}

// A component's name as the engine writes it before a line: an input stream's, an output
// stream's or a file's, or none.
std::wstring Speaker(FuzzInput& in, std::wstring& kind) {
  kind.clear();
  const std::uint8_t pick = in.Byte();
  const std::wstring number = std::to_wstring(in.In(0, 3)) + L":" + std::to_wstring(in.In(0, 15));
  if (pick % 4 == 0) {
    const auto& k = kKinds[in.Byte() % std::size(kKinds)];
    kind = k.kind;
    return std::wstring(1, k.letter) + L"ist#" + number + L"/" + NamePart(in);
  }
  if (pick % 4 == 1) return L"vost#" + number + L"/mpeg4";
  if (pick % 4 == 2) return L"in#0/" + NamePart(in);
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const std::wstring output = L"C:\\out\\~orvina-1-1.tmp";
  std::vector<LogLine> lines;
  std::vector<std::wstring> errors;
  // The first decoder line of an input stream, when no line before it names a decoder.
  std::wstring expected;
  bool earlierNamesOne = false;
  for (std::uint32_t count = in.In(0, 6); lines.size() < count;) {
    std::wstring kind;
    const std::wstring speaker = Speaker(in, kind);
    const std::wstring prefix = speaker.empty() ? L"" : L"[" + speaker + L" @ 0000000002a1b2c0] ";
    if (in.Bool()) {
      lines.push_back(ParseLogLine(prefix + L"[error] " + OneLine(WordsText(in))));
      if (expected.empty() && !MissingDecoderReason({lines.back()}).empty()) earlierNamesOne = true;
    } else {
      std::wstring codec = OneLine(in.Text());
      if (codec.empty() || codec == L"none") codec = L"cinepak";
      lines.push_back(ParseLogLine(prefix + L"[error] Decoding requested, but no decoder found for: " + codec));
      if (expected.empty() && !kind.empty())
        expected = L"the converter has no decoder for this file's " + kind + L" (" + codec + L")";
    }
    errors.push_back(lines.back().text);
  }
  if (in.Bool()) errors.push_back(OneLine(WordsText(in)) + output + OneLine(WordsText(in)));

  const std::wstring reason = MissingDecoderReason(lines);
  if (!expected.empty() && !earlierNamesOne)
    Check(reason == expected, "a missing decoder is told with its stream's kind and its codec");
  if (expected.empty() && !earlierNamesOne) Check(reason.empty(), "only an input stream's decoder line names a decoder");
  const FailureKind kind = ClassifyFailure(errors, output);
  for (const std::wstring& error : errors)
    if (error.find(output) != std::wstring::npos) Check(kind == FailureKind::OutputNotWritable, "an error naming the output is an output error");
  Check((kind == FailureKind::Unknown) == PlainReason(kind).empty(), "every known failure has its words");

  // Any exit code is told as the converter's end, and a crash as one.
  const std::uint32_t exitCode = in.U32();
  const std::wstring exit = ExitCodeReason(exitCode, in.Bool());
  Check(exit.rfind(L"the converter ", 0) == 0, "an exit code is told as the converter's end");
  if (IsCrash(exitCode)) Check(exit.rfind(L"the converter crashed (", 0) == 0, "a crash is told as one");
  return 0;
}
