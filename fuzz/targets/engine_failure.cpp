// The failure readers over the engine's error lines and its description of the input's streams:
// a missing decoder is told with the kind of the very stream it names ("#0:1" is not "#0:10")
// and the codec as the engine wrote it; an error about the output path is always an output error.
#include <cstdint>
#include <string>
#include <vector>

#include "converter/engine_failure.h"
#include "fuzz/engine_text.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

namespace {

const wchar_t* const kKinds[] = {L"Video", L"Audio", L"Subtitle", L"Data", L"Attachment"};

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const std::wstring output = L"C:\\out\\~orvina-1-1.tmp";
  // The streams as the engine describes them, numbered from 0.
  std::vector<std::wstring> streams, kinds;
  for (std::uint32_t count = in.In(0, 12); streams.size() < count;) {
    kinds.push_back(kKinds[in.Byte() % std::size(kKinds)]);
    std::wstring stream = L"  Stream #0:" + std::to_wstring(streams.size());
    if (in.Bool()) stream += L"[0x1c0](eng)";
    streams.push_back(stream + L": " + kinds.back() + L": " + OneLine(WordsText(in)));
  }
  std::vector<std::wstring> errors;
  // The first decoder line of a described stream, when no line before it names a decoder.
  int missing = -1;
  bool earlierNamesOne = false;
  std::wstring codec;
  for (std::uint32_t count = in.In(0, 6); errors.size() < count;) {
    if (in.Bool()) {
      errors.push_back(OneLine(WordsText(in)));
      if (missing < 0 && !MissingDecoderReason({errors.back()}, streams).empty()) earlierNamesOne = true;
      continue;
    }
    std::wstring name = OneLine(in.Text());
    if (name.find(L")") != std::wstring::npos || name.empty() || name == L"none") name = L"cinepak";
    const std::uint32_t stream = in.In(0, 15);
    errors.push_back(L"Decoder (codec " + name + L") not found for input stream #0:" + std::to_wstring(stream));
    if (missing < 0 && stream < streams.size()) {
      missing = static_cast<int>(stream);
      codec = name;
    }
  }
  if (in.Bool()) {
    const std::wstring before = OneLine(WordsText(in));
    errors.push_back(before + output + OneLine(WordsText(in)));
  }

  const std::wstring reason = MissingDecoderReason(errors, streams);
  if (missing >= 0 && !earlierNamesOne)
    Check(reason == L"the converter has no decoder for this file's " + Lower(kinds[missing]) + L" (" + codec + L")",
          "a missing decoder is told with its stream's kind and its codec");
  const FailureKind kind = ClassifyFailure(errors, output);
  for (const std::wstring& error : errors)
    if (error.find(output) != std::wstring::npos) Check(kind == FailureKind::OutputNotWritable, "an error naming the output is an output error");
  Check((kind == FailureKind::Unknown) == PlainReason(kind).empty(), "every known failure has its words");
  return 0;
}
