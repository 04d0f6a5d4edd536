/*
 * Sorts the engine's error lines into a FailureKind by looking for known phrases, and words the
 * kind for the user. ClassifyFailure runs one group of phrases over the whole list before it tries
 * the next, so the order of the groups decides, not the order of the lines. MissingDecoderReason
 * stands apart from the kinds: it needs parsed LogLines, because the speaker tells which sort of
 * stream is meant.
 */
#include "converter/engine/engine_failure.h"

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
  // A marker may sit anywhere, even inside a word: "truncat" finds both "truncated" and
  // "Truncating".
  return std::any_of(markers.begin(), markers.end(),
                     [&](const wchar_t* marker) { return lowerText.find(marker) != std::wstring::npos; });
}

bool AnyLine(const std::vector<std::wstring>& texts, std::initializer_list<const wchar_t*> markers) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::wstring& text) { return Mentions(Lower(text), markers); });
}

}  // namespace

bool IsOutputError(const std::wstring& errorText, const std::wstring& output) {
  // The path is compared with its letter case kept. The check for an empty path is needed because
  // an empty string is found in any text, which would make every error an output error.
  if (!output.empty() && errorText.find(output) != std::wstring::npos) return true;
  return Mentions(Lower(errorText), {L"error writing trailer", L"error closing file", L"av_interleaved_write_frame",
                                     L"error muxing", L"error submitting a packet to the muxer",
                                     L"no space left on device", L"disk quota exceeded"});
}

FailureKind ClassifyFailure(const std::vector<std::wstring>& errorTexts, const std::wstring& output) {
  // Comes first because a line such as "<output>: Permission denied" would otherwise match the
  // last group and put the blame on the input.
  if (std::any_of(errorTexts.begin(), errorTexts.end(),
                  [&](const std::wstring& text) { return IsOutputError(text, output); }))
    return FailureKind::OutputNotWritable;
  // A reader that recognised the input and then ran out of it or into garbage; checked before the
  // generic "invalid data" that such readers often add at the end.
  if (AnyLine(errorTexts, {L"could not seek to", L"moov atom not found", L"end of file", L"truncat", L"corrupt",
                           L"chunk too big", L"invalid frame size", L"premature end", L"decoding error", L"error during demuxing",
                           L"packet too small", L"header missing"}))
    return FailureKind::InputDamaged;
  // Tried before the generic phrases as well: "unsupported codec" together with "invalid data
  // found when processing input" gives TypeNotConvertible.
  if (AnyLine(errorTexts, {L"no decoder found for", L"not currently supported in container",
                           L"does not contain any stream", L"unsupported codec", L"is not supported",
                           L"incorrect codec parameters", L"unknown encoder", L"unknown decoder"}))
    return FailureKind::TypeNotConvertible;
  // Missing files and refused access count against the input here, as lines that name the output
  // were dealt with above.
  if (AnyLine(errorTexts, {L"invalid data found when processing input", L"no such file or directory",
                           L"permission denied", L"not on whitelist", L"could not find codec parameters"}))
    return FailureKind::InputNotMedia;
  // An empty list ends here too.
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
    // No default label, so a compiler that checks switches can point out a kind added without
    // words.
    case FailureKind::Unknown:
      break;
  }
  return {};
}

namespace {

// The kind of the input stream a speaker such as "vist#0:1/prores" names; empty for any other.
std::wstring InputStreamKind(const std::wstring& speaker) {
  // Five characters are the kind's letter and "ist#". The length test comes first because compare
  // throws when its start lies beyond the end, as it would for an empty speaker.
  if (speaker.size() < 5 || speaker.compare(1, 4, L"ist#") != 0) return {};
  switch (speaker[0]) {
    case L'v':
      return L"video";
    case L'a':
      return L"audio";
    case L's':
      return L"subtitles";
    case L'd':
      return L"data";
    case L't':
      return L"attachment";
    default:
      return {};
  }
}

}  // namespace

// The first line that yields both a codec and a stream kind decides.
std::wstring MissingDecoderReason(const std::vector<LogLine>& errorLines) {
  static const std::wstring kSays = L"Decoding requested, but no decoder found for: ";
  for (const LogLine& line : errorLines) {
    // The sentence must open the text, in this exact letter case; what follows it is taken whole
    // as the codec's name.
    if (line.text.compare(0, kSays.size(), kSays) != 0) continue;
    const std::wstring codec = line.text.substr(kSays.size());
    const std::wstring kind = InputStreamKind(line.speaker);
    // Skips the line rather than giving up, so a later line can still supply the reason.
    if (codec.empty() || codec == L"none" || kind.empty()) continue;
    return L"the converter has no decoder for this file's " + kind + L" (" + codec + L")";
  }
  return {};
}
