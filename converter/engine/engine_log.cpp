/*
 * Parses the engine's log one line at a time and keeps nothing between calls. ParseLogLine takes
 * off the component and level tags but leaves the indentation after the level tag, by which the
 * description parsers recognise their lines. Those parsers return nothing for a line that is not
 * theirs, so the same text can be offered to them in turn.
 */
#include "converter/engine/engine_log.h"

#include <cwctype>
#include <vector>

namespace {

std::wstring TrimStart(const std::wstring& text) {
  const auto start = text.find_first_not_of(L" \t");
  return start == std::wstring::npos ? std::wstring() : text.substr(start);
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Splits at ", " outside parentheses: "yuvj420p(pc, bt470bg/unknown/unknown)" is one field.
std::vector<std::wstring> SplitFields(const std::wstring& text) {
  // Starts with one empty field, so back() is valid from the first character and an empty text
  // gives one empty field.
  std::vector<std::wstring> fields(1);
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'(') ++depth;
    // A stray closing parenthesis must not take the depth below zero, or no later comma would
    // split.
    if (c == L')' && depth > 0) --depth;
    if (depth == 0 && c == L',' && i + 1 < text.size() && text[i + 1] == L' ') {
      fields.emplace_back();
      ++i;
      continue;
    }
    fields.back() += c;
  }
  return fields;
}

// A line of the engine's description of the input ("  Duration: ...", "  Stream #0:0: ..."), which
// it indents by exactly two blanks; the input's tags are listed deeper, so no tag's key or value
// can begin one.
bool IsDescriptionLine(const std::wstring& text, const std::wstring& key) { return StartsWith(text, L"  " + key); }

// Moves at past the digits it reads and leaves it alone when there are none. maxDigits keeps value
// within an int (callers pass 6 at most); a longer number leaves at on a digit, where a caller's
// check for a separator then fails.
std::optional<int> Number(const std::wstring& text, std::size_t& at, std::size_t maxDigits) {
  int value = 0;
  std::size_t digits = 0;
  while (at < text.size() && std::iswdigit(text[at]) && digits < maxDigits) {
    value = value * 10 + (text[at++] - L'0');
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return value;
}

}  // namespace

LogLine ParseLogLine(const std::wstring& line) {
  std::wstring rest = line, speaker;
  // "[mp2 @ 0000000000cf8d00] " names the component that speaks.
  if (StartsWith(rest, L"[") && rest.find(L" @ ") < rest.find(L']')) {
    // Taken before rest is cut. A bare "[error] " tag does not get here: without " @ " find
    // returns npos, which is never the smaller position.
    speaker = rest.substr(1, rest.find(L" @ ") - 1);
    rest = TrimStart(rest.substr(rest.find(L']') + 1));
  }
  static const std::wstring kLevels[] = {L"panic", L"fatal", L"error", L"warning", L"info", L"verbose", L"debug"};
  for (const auto& level : kLevels) {
    const std::wstring tag = L"[" + level + L"] ";
    if (StartsWith(rest, tag)) {
      const bool isError = level == L"panic" || level == L"fatal" || level == L"error";
      // Removes the tag's own blank only: "[info]   Stream #0:0" keeps the two blanks that
      // IsDescriptionLine asks for.
      return {isError, rest.substr(tag.size()), speaker};
    }
  }
  // A line without a level tag is passed on as no error.
  return {false, rest, speaker};
}

std::optional<std::int64_t> ParseDurationMicroseconds(const std::wstring& text) {
  const std::wstring key = L"Duration: ";
  if (!IsDescriptionLine(text, key)) return std::nullopt;
  // The 2 is for the blanks before the key. "N/A" in place of the time has no digits, so the next
  // step returns nothing.
  std::size_t at = 2 + key.size();
  const auto hours = Number(text, at, 6);
  if (!hours || at >= text.size() || text[at++] != L':') return std::nullopt;
  const auto minutes = Number(text, at, 2);
  if (!minutes || at >= text.size() || text[at++] != L':') return std::nullopt;
  const auto seconds = Number(text, at, 2);
  if (!seconds) return std::nullopt;
  // Computed in 64 bits, since an int would overflow after 35 minutes. "00:01:02.50" gives 62
  // seconds, so 62000000 here and 62500000 with the fraction.
  std::int64_t micros = ((std::int64_t{*hours} * 60 + *minutes) * 60 + *seconds) * 1000000;
  if (at < text.size() && text[at] == L'.') {
    ++at;
    // The worth of the first decimal in microseconds; it reaches 0 after six digits, and the loop
    // ignores further ones.
    std::int64_t scale = 100000;
    while (at < text.size() && std::iswdigit(text[at]) && scale > 0) {
      micros += (text[at++] - L'0') * scale;
      scale /= 10;
    }
  }
  return micros;
}

int BitsPerPixel(const std::wstring& pixelFormat) {
  struct Entry {
    const wchar_t* prefix;
    int bits;
  };
  // Longest names first where one begins another; anything in a YUV layout decodes to 24-bit colour.
  static const Entry kTable[] = {
      {L"monow", 1}, {L"monob", 1}, {L"pal8", 8}, {L"gray16", 16}, {L"gray", 8}, {L"ya16", 32}, {L"ya8", 16},
      {L"rgb565", 16}, {L"bgr565", 16}, {L"rgb555", 16}, {L"bgr555", 16}, {L"rgb444", 16}, {L"bgr444", 16},
      {L"rgb48", 48}, {L"bgr48", 48}, {L"rgba64", 64}, {L"bgra64", 64}, {L"rgb24", 24}, {L"bgr24", 24},
      {L"rgba", 32}, {L"bgra", 32}, {L"argb", 32}, {L"abgr", 32}, {L"rgb0", 32}, {L"bgr0", 32},
      {L"0rgb", 32}, {L"0bgr", 32}, {L"rgb8", 8}, {L"bgr8", 8}};
  // Matching by prefix ignores endings such as byte order: "gray16le" gives 16, "yuv420p" matches
  // nothing and gives 24.
  for (const auto& entry : kTable)
    if (StartsWith(pixelFormat, entry.prefix)) return entry.bits;
  return 24;
}

bool IsStreamLine(const std::wstring& text) { return IsDescriptionLine(text, L"Stream #"); }

std::optional<PictureStream> ParsePictureStream(const std::wstring& text) {
  const auto video = text.find(L": Video: ");
  if (!IsStreamLine(text) || video == std::wstring::npos) return std::nullopt;
  // 9 is the length of ": Video: ". The fields are then the codec, the pixel format and further
  // details, among them the size.
  const auto fields = SplitFields(text.substr(video + 9));
  if (fields.size() < 3) return std::nullopt;
  const std::wstring pixelFormat = fields[1].substr(0, fields[1].find(L'('));
  if (pixelFormat.empty() || pixelFormat == L"none") return std::nullopt;
  // The size has no fixed place, so the fields are tried in turn. "25 fps" fails for want of an
  // 'x', while "640x480 [SAR 1:1 DAR 4:3]" passes because a blank follows the height.
  for (std::size_t i = 2; i < fields.size(); ++i) {
    std::size_t at = 0;
    const auto width = Number(fields[i], at, 5);
    if (!width || at >= fields[i].size() || fields[i][at++] != L'x') continue;
    const auto height = Number(fields[i], at, 5);
    if (!height || (at < fields[i].size() && fields[i][at] != L' ')) continue;
    if (*width <= 0 || *height <= 0) return std::nullopt;
    return PictureStream{*width, *height, BitsPerPixel(pixelFormat)};
  }
  return std::nullopt;
}

std::optional<int> ParseAudioStreamChannels(const std::wstring& text) {
  const auto audio = text.find(L": Audio: ");
  if (!IsStreamLine(text) || audio == std::wstring::npos) return std::nullopt;
  const auto fields = SplitFields(text.substr(audio + 9));
  // The layout follows the rate.
  for (std::size_t i = 1; i + 1 < fields.size(); ++i) {
    const auto& field = fields[i];
    // The length test keeps size() - 3 from wrapping round. In "mp3, 44100 Hz, mono, fltp" the
    // second field matches and the third is the layout.
    if (field.size() < 3 || field.compare(field.size() - 3, 3, L" Hz") != 0) continue;
    const std::wstring& layout = fields[i + 1];
    return layout == L"mono" || layout == L"1 channels" ? 1 : 2;
  }
  return std::nullopt;
}
