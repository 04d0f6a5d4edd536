// The head of a WAV file: the channels its header states, and whether the file the engine wrote is
// whole. Files come as chunks of any tag, size and padding before the format chunk, cut anywhere.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "converter/job/output_check.h"
#include "converter/media/wav_header.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Tag(Bytes& bytes, const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }

// What the converter reads of a file: its size and at most kFileEndBytes of each end, copied into
// buffers of exactly that size, so that a read past either end is seen.
FileEnds EndsOf(const Bytes& file) {
  FileEnds ends;
  ends.size = file.size();
  const std::size_t part = std::min(file.size(), kFileEndBytes);
  ends.head = Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(part));
  ends.tail = Bytes(file.end() - static_cast<std::ptrdiff_t>(part), file.end());
  return ends;
}

void AnyBytes(FuzzInput& in) {
  const Bytes file = in.Rest();
  const FileEnds ends = EndsOf(file);
  if (const auto channels = WavChannelCount(ends.head)) Check(*channels >= 1 && *channels <= 0xFFFF, "a WAV has 1 to 65535 channels");
  IsWholeFile(L".wav", ends);
  IsWholeFile(L".avi", ends);
}

void ComposedFile(FuzzInput& in) {
  Bytes file;
  Tag(file, "RIFF");
  Put32(file, 0);
  Tag(file, "WAVE");
  // Chunks before the format: "LIST", "JUNK" and the like, with their padding byte when odd.
  const std::uint32_t before = in.In(0, 3);
  for (std::uint32_t i = 0; i < before; ++i) {
    static const char* const kTags[] = {"LIST", "JUNK", "fact", "bext"};
    Tag(file, kTags[in.Byte() % 4]);
    const std::uint32_t size = in.In(0, 300);
    Put32(file, size);
    file.resize(file.size() + size + (size & 1), in.Byte());
  }
  const std::size_t format = file.size();
  const std::uint16_t channels = in.U16();
  Tag(file, "fmt ");
  Put32(file, 16);
  const std::uint8_t fields[16] = {1, 0, static_cast<std::uint8_t>(channels), static_cast<std::uint8_t>(channels >> 8),
                                   0x44, 0xAC, 0, 0, 0x10, 0xB1, 2, 0, 4, 0, 16, 0};
  file.insert(file.end(), std::begin(fields), std::end(fields));
  Tag(file, "data");
  const std::uint32_t samples = in.In(0, 5000);
  Put32(file, samples);
  file.resize(file.size() + samples + (samples & 1), in.Byte());
  const auto riff = static_cast<std::uint32_t>(file.size() - 8);
  for (int i = 0; i < 4; ++i) file[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riff >> (8 * i));

  // The converter reads the header from the file's first bytes, however few there are.
  const std::size_t headLength = in.In(0, static_cast<std::uint32_t>(file.size()));
  const Bytes head(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(headLength));
  const auto read = WavChannelCount(head);
  if (format + 12 <= headLength && channels > 0)
    Check(read == channels, "a WAV's channels are read from its format chunk");
  else
    Check(!read, "no channels are read from a header that does not hold them");

  Check(IsWholeFile(L".wav", EndsOf(file)), "a WAV whose RIFF size matches its length is whole");
  const std::size_t cut = in.In(1, static_cast<std::uint32_t>(file.size()));
  const Bytes shorter(file.begin(), file.end() - static_cast<std::ptrdiff_t>(cut));
  Check(!IsWholeFile(L".wav", EndsOf(shorter)), "a WAV cut short is not whole");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  if (in.Bool())
    ComposedFile(in);
  else
    AnyBytes(in);
  return 0;
}
