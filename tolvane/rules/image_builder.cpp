#include "image_builder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace {

constexpr char kSourceName[] = "VANT704.BIN";
constexpr char kOutputName[] = "FiKMV4410.bin";

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const char* name, const char* mode) {
  File f(std::fopen(name, mode));
  if (!f) {
    std::puts("file open fail");
    std::fflush(stdout);
  }
  return f;
}

}  // namespace

void BuildConvertedImage() {
  // head | body | tail; the output is body followed by tail, the tail being a copy of the head.
  std::array<std::uint8_t, kImageHeadSize + kConvertedImageSize> buffer;
  buffer.fill(kImageFill);
  std::uint8_t* head = buffer.data();
  std::uint8_t* body = head + kImageHeadSize;
  std::uint8_t* tail = body + kImageBodySize;

  File first = Open(kSourceName, "rb");
  if (first) (void)std::fread(body, 1, kImageBodySize, first.get());
  File second = Open(kSourceName, "rb");
  if (second) (void)std::fread(head, 1, kImageHeadSize, second.get());
  std::copy(head, head + kImageHeadSize, tail);

  // Without a readable source, keep whatever good image an earlier start built.
  if (!first || !second) return;
  File output = Open(kOutputName, "wb");
  if (output) (void)std::fwrite(body, 1, kConvertedImageSize, output.get());
}
