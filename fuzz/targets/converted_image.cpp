// Chip mode 2's converted image from a "VANT704.BIN" of any length and bytes: always exactly
// 128 KiB, the source's first 0x1FF00 bytes (0xFF where a short source ends) and then its first
// 256 bytes again; without a source, an earlier image stays as it was.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"
#include "tolvane/rules/image_builder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The builder works in the current folder: a folder of this process's own, gone at its end.
class Folder {
 public:
  Folder() : m_path(fs::temp_directory_path() / ("converted_image_fuzz_" + std::to_string(getpid()))) {
    fs::create_directories(m_path);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  const fs::path& Path() const { return m_path; }

 private:
  fs::path m_path;
};

void Write(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Folder folder;
  FuzzInput in(data, size);
  const fs::path source = folder.Path() / "VANT704.BIN", output = folder.Path() / "FiKMV4410.bin";
  fs::remove(source);
  fs::remove(output);
  // An image of an earlier start, of another length.
  const Bytes earlier(in.In(0, 300), 0xEE);
  if (in.Bool()) Write(output, earlier);
  const bool present = in.Byte() % 8 != 0;
  // The source's length reaches past the image; its first bytes come from the input.
  Bytes bytes(in.In(0, 0x20400));
  const std::uint8_t seed = in.Byte();
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = in.Empty() ? static_cast<std::uint8_t>(seed + i * 31) : in.Byte();
  if (present) Write(source, bytes);
  const bool hadOutput = fs::exists(output);

  const fs::path before = fs::current_path();
  fs::current_path(folder.Path());
  BuildConvertedImage();
  fs::current_path(before);

  if (!present) {
    Check(fs::exists(output) == hadOutput && (!hadOutput || Read(output) == earlier), "without a source an earlier image stays");
    return 0;
  }
  const Bytes image = Read(output);
  Check(image.size() == kConvertedImageSize, "the image is exactly 128 KiB");
  std::size_t i = 0;
  for (; i < image.size(); ++i) {
    const std::size_t from = i < kImageBodySize ? i : i - kImageBodySize;
    if (image[i] != (from < bytes.size() ? bytes[from] : kImageFill)) break;
  }
  Check(i == image.size(), "the image is the source's first bytes, then its first 256 bytes again");
  return 0;
}
