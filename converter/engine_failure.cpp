/*
 * Sorts the engine's error lines into a kind of failure by searching them for known phrases, and
 * names a missing decoder where the lines tell enough. ClassifyFailure tries its phrase groups in
 * a fixed order, and the first group found in any line decides, whatever the order of the lines.
 * MissingDecoderReason works apart from it, joining an error line with the stream description that
 * StreamKind finds for the same stream number.
 */
#include "converter/engine_failure.h"

#include <algorithm>
#include <cwctype>
#include <initializer_list>

namespace {

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return text;
}

// markers are in lower case.
bool Mentions(const std::wstring& lowerText, std::initializer_list<const wchar_t*> markers) {
  return std::any_of(markers.begin(), markers.end(),
                     [&](const wchar_t* marker) { return lowerText.find(marker) != std::wstring::npos; });
}

bool AnyLine(const std::vector<std::wstring>& texts, std::initializer_list<const wchar_t*> markers) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::wstring& text) { return Mentions(Lower(text), markers); });
}

}  // namespace

bool IsOutputError(const std::wstring& errorText, const std::wstring& output) {
  // An empty output must be ruled out first, as an empty string is found in every text. The path
  // is compared with its case kept; only the phrases are searched in lowered text.
  if (!output.empty() && errorText.find(output) != std::wstring::npos) return true;
  return Mentions(Lower(errorText), {L"error writing trailer", L"error closing file", L"av_interleaved_write_frame",
                                     L"error muxing", L"error submitting a packet to the muxer",
                                     L"no space left on device", L"disk quota exceeded"});
}

FailureKind ClassifyFailure(const std::vector<std::wstring>& errorTexts, const std::wstring& output) {
  // Comes first because later phrases overlap with it: a line saying "permission denied" is an
  // output error when it names the output, but otherwise points to InputNotMedia.
  if (std::any_of(errorTexts.begin(), errorTexts.end(),
                  [&](const std::wstring& text) { return IsOutputError(text, output); }))
    return FailureKind::OutputNotWritable;
  // A reader that recognised the input and then ran out of it or into garbage; checked before the
  // generic "invalid data" that such readers often add at the end.
  if (AnyLine(errorTexts, {L"could not seek to", L"moov atom not found", L"end of file", L"truncat", L"corrupt",
                           L"chunk too big", L"invalid frame size", L"premature end", L"error while decoding stream",
                           L"packet too small", L"header missing"}))
    return FailureKind::InputDamaged;
  // Stands before the last group, so that a decoder "not found for input stream" wins over "could
  // not find codec parameters" in another line.
  if (AnyLine(errorTexts, {L"not found for input stream", L"not currently supported in container",
                           L"does not contain any stream", L"unsupported codec", L"is not supported",
                           L"incorrect codec parameters", L"unknown encoder", L"unknown decoder"}))
    return FailureKind::TypeNotConvertible;
  if (AnyLine(errorTexts, {L"invalid data found when processing input", L"no such file or directory",
                           L"permission denied", L"not on whitelist", L"could not find codec parameters"}))
    return FailureKind::InputNotMedia;
  return FailureKind::Unknown;
}

std::wstring PlainReason(FailureKind kind) {
  switch (kind) {
    case FailureKind::InputNotMedia:
      return L"the input could not be read as media";
    case FailureKind::InputDamaged:
      return L"the input is damaged or cut short";
    case FailureKind::OutputNotWritable:
      return L"the output cannot be written here";
    case FailureKind::TypeNotConvertible:
      return L"this type cannot be converted";
    case FailureKind::Unknown:
      // Leaves the switch for the empty string, which callers can test to see that there is no
      // reason to give.
      break;
  }
  return {};
}

namespace {

// The stream's kind ("video") from its description, given its number ("0:1"): the line that the
// number opens, not one that mentions it further on.
std::wstring StreamKind(const std::vector<std::wstring>& streamTexts, const std::wstring& number) {
  const std::wstring tag = L"  Stream #" + number;
  for (const auto& text : streamTexts) {
    if (text.compare(0, tag.size(), tag) != 0) continue;
    const auto rest = tag.size();
    // "#0:1" must not match "#0:10"; a language or id may follow: "#0:1[0x1c0](eng): Audio: ...".
    if (rest < text.size() && std::iswdigit(text[rest])) continue;
    // The kind lies between the first colon and space behind the number and the next colon: "
    // Stream #0:1[0x1c0](eng): Audio: mp3" gives "audio".
    const auto colon = text.find(L": ", rest);
    if (colon == std::wstring::npos) continue;
    const auto kindEnd = text.find(L':', colon + 2);
    if (kindEnd == std::wstring::npos) continue;
    return Lower(text.substr(colon + 2, kindEnd - colon - 2));
  }
  return {};
}

}  // namespace

std::wstring MissingDecoderReason(const std::vector<std::wstring>& errorTexts,
                                  const std::vector<std::wstring>& streamTexts) {
  static const std::wstring kStart = L"Decoder (codec ", kMiddle = L") not found for input stream #";
  for (const auto& text : errorTexts) {
    const auto start = text.find(kStart);
    const auto middle = text.find(kMiddle);
    if (start == std::wstring::npos || middle == std::wstring::npos || middle < start) continue;
    const std::wstring codec = text.substr(start + kStart.size(), middle - start - kStart.size());
    std::wstring number = text.substr(middle + kMiddle.size());
    // "Decoder (codec cinepak) not found for input stream #0:0" gives the codec cinepak and the
    // number 0:0. Text behind the number is cut off, because StreamKind matches it as part of a
    // line's opening.
    number = number.substr(0, number.find_first_not_of(L"0123456789:"));
    const std::wstring kind = StreamKind(streamTexts, number);
    // A line without a usable codec name or a known stream kind is passed over, so a later one can
    // still give the reason.
    if (codec.empty() || codec == L"none" || kind.empty()) continue;
    return L"the converter has no decoder for this file's " + kind + L" (" + codec + L")";
  }
  return {};
}
