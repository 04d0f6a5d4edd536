/*
 * Builds small files of several media types in memory and checks whether they are taken as
 * complete. The builders write just the signature and the length record or end mark that a type
 * carries, and leave the rest zero. Cut then shortens a finished file, so its record promises more
 * than is there. Ends reduces the result to its size, first bytes and last bytes, which is all
 * that IsWholeFile is given besides the extension.
 */
#include "converter/job/output_check.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file shorter than kFileEndBytes is held whole in both head and tail, and an empty one gives
// two empty ends. The min keeps the iterators inside the file.
FileEnds Ends(const Bytes& file) {
  FileEnds ends;
  ends.size = file.size();
  ends.head.assign(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(std::min(file.size(), kFileEndBytes)));
  ends.tail.assign(file.end() - static_cast<std::ptrdiff_t>(std::min(file.size(), kFileEndBytes)), file.end());
  return ends;
}

// Overwrites count bytes in place and never grows the file, so the caller must have sized it. With
// 3992 (0x0F98) and count 4 it writes 98 0F 00 00, or 00 00 0F 98 when bigEndian is set.
void Put(Bytes& file, std::size_t at, std::uint64_t value, int count, bool bigEndian = false) {
  for (int i = 0; i < count; ++i) {
    const int shift = 8 * (bigEndian ? count - 1 - i : i);
    file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> shift);
  }
}

void Text(Bytes& file, std::size_t at, const std::string& text) {
  std::copy(text.begin(), text.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
}

// Works on a copy and leaves the length fields as they were. The number of bytes must not exceed
// the file's size.
Bytes Cut(Bytes file, std::size_t bytes) {
  file.resize(file.size() - bytes);
  return file;
}

// A RIFF file whose size field the engine filled in when it closed the file.
Bytes Riff(const std::string& form, std::size_t size) {
  Bytes file(size, 0);
  Text(file, 0, "RIFF");
  Put(file, 4, size - 8, 4);
  Text(file, 8, form);
  return file;
}

// As the engine writes MP3: an ID3v2 tag, then a first frame with an "Info" record (frames,
// bytes and table flags) giving the audio's length from that frame on.
Bytes Mp3(std::size_t audioBytes) {
  const std::size_t tag = 35;
  Bytes file(10 + tag + audioBytes, 0);
  Text(file, 0, "ID3");
  file[3] = 4;
  // An ID3v2 size is spread over four bytes of seven bits each. The tag's 35 is below 128, so the
  // last byte holds it all.
  file[9] = static_cast<std::uint8_t>(tag);
  const std::size_t frame = 10 + tag;
  Put(file, frame, 0xFFFB9000, 4, true);
  // In an MPEG-1 stereo frame the record follows the 4-byte header and 32 bytes of side
  // information, hence 36.
  Text(file, frame + 36, "Info");
  Put(file, frame + 40, 0x0F, 4, true);
  Put(file, frame + 44, 44, 4, true);
  Put(file, frame + 48, audioBytes, 4, true);
  return file;
}

// An ASF header object holding a file properties object with the file's size.
Bytes Asf(std::size_t size) {
  const Bytes header = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                        0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
  const Bytes properties = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                            0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
  Bytes file(size, 0);
  std::copy(header.begin(), header.end(), file.begin());
  // The header object is its own 30 bytes plus the 104 of the properties object behind it. In that
  // object the file's size stands at 40, after a 16-byte GUID, an 8-byte length and a 16-byte file
  // id.
  Put(file, 16, 30 + 104, 8);
  std::copy(properties.begin(), properties.end(), file.begin() + 30);
  Put(file, 30 + 16, 104, 8);
  Put(file, 30 + 40, size, 8);
  return file;
}

Bytes Jpeg(bool closed) {
  Bytes file = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x12, 0x34};
  if (closed) file.insert(file.end(), {0xFF, 0xD9});
  return file;
}

TEST(OutputCheck, AWholeFileOfItsTypeIsTakenAndACutOrForeignOneIsNot) {
  Bytes riffPlaceholder = Riff("WAVE", 4000);
  Put(riffPlaceholder, 4, 0xFFFFFFFF, 4);  // the size never written
  Bytes mp3WithoutRecord = Mp3(3000);
  // The frame starts at 10 + 35 = 45. Without the record there is no length to hold the file
  // against, and it is still taken.
  Text(mp3WithoutRecord, 45 + 36, "none");
  const std::string text = "converted";
  // For .ogg, plain text passes and just the empty file fails: no signature is asked of that type.
  const struct {
    const wchar_t* type;
    Bytes file;
    bool whole;
  } cases[] = {
      {L".wav", Riff("WAVE", 4000), true},
      {L".wav", Cut(Riff("WAVE", 4000), 1000), false},
      {L".wav", riffPlaceholder, false},
      {L".wav", Riff("AVI ", 4000), false},
      {L".avi", Riff("AVI ", 200000), true},
      {L".avi", Cut(Riff("AVI ", 200000), 70000), false},
      {L".mp3", Mp3(3384), true},
      {L".mp3", Cut(Mp3(3384), 400), false},
      {L".mp3", mp3WithoutRecord, true},
      {L".mp3", Bytes(text.begin(), text.end()), false},
      {L".asf", Asf(148265), true},
      {L".asf", Cut(Asf(148265), 10), false},
      {L".jpg", Jpeg(true), true},
      {L".jpg", Jpeg(false), false},
      {L".mpg", {0x00, 0x00, 0x01, 0xBA, 0x44}, true},
      {L".mpg", Riff("AVI ", 100), false},
      {L".mp2", {0xFF, 0xF4, 0x50, 0xC4}, true},
      {L".mp3", {}, false},
      {L".ogg", {}, false},
      {L".ogg", Bytes(text.begin(), text.end()), true},
  };
  // The message copies four characters of the type, so an extension in the table must have at
  // least that many.
  for (const auto& c : cases)
    EXPECT_EQ(IsWholeFile(c.type, Ends(c.file)), c.whole) << std::string(c.type, c.type + 4) << " of " << c.file.size();
}

}  // namespace
