// The start of a HEIF photo: boxes of any size and count, cut anywhere. A picture read from them
// is one the engine can be asked for: its tiles fill the grid, the grid's size fits them, and the
// filter graph names each tile once.
#include <cstdint>
#include <string>
#include <vector>

#include "converter/engine/engine_arguments.h"
#include "converter/media/heif_picture.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact copy, so that a read past the end is seen.
  const std::vector<std::uint8_t> head(data, data + size);
  const HeifReading reading = ReadHeifPicture(head);
  Check(!reading.picture || reading.isHeif, "a picture is only read from a HEIF file");
  Check(reading.picture || !reading.isHeif || !reading.problem.empty(), "an unusable photo is told why");
  if (!reading.picture) return 0;
  const HeifPicture& picture = *reading.picture;
  const std::size_t tiles = picture.items.size();
  Check(tiles >= 1 && tiles <= static_cast<std::size_t>(kMaxHeifTiles), "a photo has 1 to 256 tiles");
  Check(tiles == static_cast<std::size_t>(picture.rows * picture.columns), "the tiles fill the grid");
  Check(picture.width >= 1 && picture.height >= 1 && picture.width <= picture.columns * picture.tileWidth &&
            picture.height <= picture.rows * picture.tileHeight,
        "the picture lies within its tiles");
  Check(picture.cropLeft >= 0 && picture.cropTop >= 0 && picture.cropWidth >= 1 && picture.cropHeight >= 1 &&
            picture.cropLeft + picture.cropWidth <= picture.width && picture.cropTop + picture.cropHeight <= picture.height,
        "the shown part lies within the picture");
  Check(picture.ShownWidth() * picture.ShownHeight() == picture.cropWidth * picture.cropHeight, "turning keeps the size");
  const std::wstring graph = HeifFilterGraph(picture, L"null");
  std::size_t inputs = 0;
  for (std::size_t at = graph.find(L"[0:i:"); at != std::wstring::npos; at = graph.find(L"[0:i:", at + 1)) ++inputs;
  Check(inputs == tiles, "the filter graph takes each tile once");
  return 0;
}
