// The picture of a HEIF photo (HEIC, AVIF) as its boxes describe it. The engine reads each coded
// image of such a file as a stream of its own, and neither puts a phone's grid of tiles together
// nor turns the picture as the file says, so the converter reads the layout itself and asks for
// both. Reads only the bytes it is given; any size or count that does not fit them is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Applied to the stored picture in the order the file lists them.
struct HeifTransform {
  enum class Kind { Rotate, Mirror } kind;
  // Rotate: quarter turns anticlockwise (1-3). Mirror: 0 swaps top and bottom, 1 left and right,
  // as phones and libheif read the box.
  int value;
};

struct HeifPicture {
  // The coded images' item numbers: one, or the tiles of a grid row by row.
  std::vector<std::uint32_t> items;
  int columns = 1;
  int rows = 1;
  int tileWidth = 0;
  int tileHeight = 0;
  // The stored picture: a grid's output, cut from the top left of its tiles.
  int width = 0;
  int height = 0;
  // The part of the stored picture that is shown (its clean aperture), before the turns.
  int cropLeft = 0;
  int cropTop = 0;
  int cropWidth = 0;
  int cropHeight = 0;
  std::vector<HeifTransform> transforms;

  // Pixels the engine holds to put the picture together: its canvas, and all its tiles decoded.
  std::uint64_t CanvasPixels() const { return std::uint64_t(width) * static_cast<std::uint64_t>(height); }
  std::uint64_t TilePixels() const {
    return std::uint64_t(tileWidth) * static_cast<std::uint64_t>(tileHeight) * items.size();
  }

  // The size the photo is shown at, turned as the file says.
  int ShownWidth() const { return Turned() ? cropHeight : cropWidth; }
  int ShownHeight() const { return Turned() ? cropWidth : cropHeight; }

 private:
  // Whether the turns add up to an odd number of quarter turns, which swap the sides.
  bool Turned() const;
};

struct HeifReading {
  bool isHeif = false;  // the file says it is a HEIF still picture
  std::optional<HeifPicture> picture;
  std::wstring problem;  // why a HEIF file's picture is not usable, in plain words
};

// The most tiles a grid may have: each is named on the engine's command line, which Windows caps.
inline constexpr int kMaxHeifTiles = 256;

// The most a photo's description (its meta box and what comes before it) may take: a few KB
// usually, a few MB with a large colour profile.
inline constexpr std::uint64_t kMaxHeifDescriptionBytes = 8 * 1024 * 1024;

// Where a HEIF file's description ends, when it starts within head: how much of the file
// ReadHeifPicture needs.
std::optional<std::uint64_t> HeifDescriptionEnd(const std::vector<std::uint8_t>& head);

// head is the file's start (its boxes up to the picture data are usually within a few KB).
HeifReading ReadHeifPicture(const std::vector<std::uint8_t>& head);
