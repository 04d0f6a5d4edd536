// One line of the engine's log: the level tag, the input's duration, its picture and sound streams.
// Tags of the media reach the log as "key: value" lines, and neither key nor value may pass for
// the engine's own description of the input.
#include <cstdint>
#include <string>

#include "converter/engine/engine_log.h"
#include "fuzz/engine_text.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

namespace {

// The last entry, "none", is the one StreamLine expects to be refused; every other entry must
// parse as a picture.
const wchar_t* const kPixelFormats[] = {L"rgb24", L"rgba", L"bgr0", L"gray", L"gray16be", L"pal8", L"monow",
                                        L"yuv420p", L"yuvj444p", L"ya8", L"rgb48le", L"bgra64be", L"rgb565le", L"none"};
// The two one-channel spellings expect 1 and the other four expect 2, surround layouts included.
// "5.1(side)" also puts parentheses inside the field.
const wchar_t* const kLayouts[] = {L"mono", L"stereo", L"1 channels", L"5.1(side)", L"2 channels", L"quad"};

// The count must be the table's own length and not zero. An exhausted input picks the first entry.
std::wstring Pick(FuzzInput& in, const wchar_t* const* table, std::size_t count) { return table[in.Byte() % count]; }

// A name as the engine prints codecs: no comma, no parenthesis.
std::wstring Name(FuzzInput& in) {
  std::wstring name;
  for (const wchar_t c : OneLine(in.Text()))
    if (c != L',' && c != L'(' && c != L')') name += c;
  // A text that is empty or holds nothing but the dropped characters becomes "png", so the codec
  // field is never empty.
  return name.empty() ? L"png" : name;
}

// Pads below 10 and cuts nothing: 7 gives "07", 123456 hours stay "123456".
std::wstring TwoDigits(std::uint32_t value) { return (value < 10 ? L"0" : L"") + std::to_wstring(value); }

// The text goes in raw, without OneLine, so the parsers also meet control characters. A parser
// that finds nothing passes; what it does find must be in range.
void AnyLine(FuzzInput& in) {
  const std::wstring line = in.Text();
  const LogLine parsed = ParseLogLine(line);
  // The size comparison comes first: with a longer parsed text the subtraction would wrap and
  // compare would throw.
  Check(line.size() >= parsed.text.size() && line.compare(line.size() - parsed.text.size(), std::wstring::npos,
                                                          parsed.text) == 0,
        "a log line's text is the end of the line");
  if (const auto duration = ParseDurationMicroseconds(parsed.text)) Check(*duration >= 0, "a duration is not negative");
  if (const auto picture = ParsePictureStream(parsed.text))
    Check(picture->width > 0 && picture->height > 0 && picture->bitsPerPixel > 0, "a picture has a size");
  if (const auto channels = ParseAudioStreamChannels(parsed.text))
    Check(*channels == 1 || *channels == 2, "a sound is written in one or two channels");
}

void TagLine(FuzzInput& in) {
  const std::wstring indent = in.Bool() ? L"    " : L"      ";
  const std::wstring key = OneLine(WordsText(in));
  const std::wstring line = OneLine(MetadataLines(indent, key, OneLine(WordsText(in))));
  // The last character is cut off before parsing. Were the line empty, the length would wrap to
  // the largest size and substr would still return an empty text.
  const LogLine parsed = ParseLogLine(line.substr(0, line.size() - 1));
  Check(!parsed.isError, "a tag of the media is no error");
  Check(!ParseDurationMicroseconds(parsed.text), "a tag of the media is not the input's duration");
  Check(!ParsePictureStream(parsed.text), "a tag of the media is not a picture stream");
  Check(!ParseAudioStreamChannels(parsed.text), "a tag of the media is not a sound stream");
}

void DurationLine(FuzzInput& in) {
  // Declarators in one declaration are evaluated left to right, so these four reads keep a fixed
  // order, unlike operands.
  const std::uint32_t hours = in.In(0, 999999), minutes = in.In(0, 59), seconds = in.In(0, 59), hundredths = in.In(0, 99);
  const std::wstring line = L"[info]   Duration: " + TwoDigits(hours) + L":" + TwoDigits(minutes) + L":" +
                            TwoDigits(seconds) + L"." + TwoDigits(hundredths) + L", start: 0.000000, " +
                            OneLine(in.Text());
  // Hours are widened first, as 999999 hours in microseconds far exceed 32 bits. For 01:02:03.04
  // this gives 3723 seconds, then 3723040000.
  const std::int64_t expected = ((std::int64_t{hours} * 60 + minutes) * 60 + seconds) * 1000000 + hundredths * 10000;
  Check(ParseDurationMicroseconds(ParseLogLine(line).text) == expected, "the input's duration is read as written");
}

void StreamLine(FuzzInput& in) {
  std::wstring line = L"[info]   Stream #0:" + std::to_wstring(in.In(0, 20));
  if (in.Bool()) line += L"[0x1e0]";
  if (in.Bool()) line += L"(eng)";
  if (in.Bool()) {
    // Sizes start at 1 because a picture must have a width and a height above 0.
    const std::uint32_t width = in.In(1, 16384), height = in.In(1, 16384);
    const std::wstring format = Pick(in, kPixelFormats, std::size(kPixelFormats));
    line += L": Video: " + Name(in);
    if (in.Bool()) line += L" (Baseline)";
    line += L", " + format;
    if (in.Bool()) line += L"(pc, bt470bg/unknown/unknown)";
    line += L", " + std::to_wstring(width) + L"x" + std::to_wstring(height);
    if (in.Bool()) line += L" [SAR 1:1 DAR 4:3]";
    // The free text may itself hold something like a size; the fields before it must still win.
    line += L", " + OneLine(in.Text());
    const auto picture = ParsePictureStream(ParseLogLine(line).text);
    if (format == L"none") {
      Check(!picture, "a picture without pixels is not a picture");
      return;
    }
    // The test for a result comes first, since the fields of an empty optional must not be read.
    // The depth is compared with BitsPerPixel for the same format name, so this checks which
    // format was picked out, not the depth itself.
    Check(picture && picture->width == static_cast<int>(width) && picture->height == static_cast<int>(height) &&
              picture->bitsPerPixel == BitsPerPixel(format),
          "a picture stream is read as written");
  } else {
    const std::wstring layout = Pick(in, kLayouts, std::size(kLayouts));
    line += L": Audio: " + Name(in);
    line += L", " + std::to_wstring(in.In(8000, 96000)) + L" Hz, " + layout + L", fltp, ";
    line += OneLine(in.Text());
    const int expected = layout == L"mono" || layout == L"1 channels" ? 1 : 2;
    Check(ParseAudioStreamChannels(ParseLogLine(line).text) == expected, "a sound stream's channels are read as written");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  // The first byte picks the kind of line and the rest fills it: 7 leaves 3 and builds a stream
  // line. An empty input runs AnyLine on an empty text.
  switch (in.Byte() % 4) {
    case 0:
      AnyLine(in);
      break;
    case 1:
      TagLine(in);
      break;
    case 2:
      DurationLine(in);
      break;
    default:
      StreamLine(in);
      break;
  }
  return 0;
}
