// Writes the boxes of a HEIF photo's start as a phone or libheif lays them out: ftyp, then meta
// with its items, references, properties, locations and idat.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace heif {

// Writes the low bytes of value, highest first: Be(170, 2) gives 00 AA. Higher bytes are dropped
// without notice, so a count of 256 written in one byte would become 0.
inline std::string Be(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// The size field counts its own four bytes and the type's four as well, so an irot box with a
// one-byte body says 9. The type has to be exactly four characters or that size is wrong.
inline std::string Box(const std::string& type, const std::string& body) { return Be(8 + body.size(), 4) + type + body; }
// Version and flags become the first four bytes of the body, so Box includes them in the size.
inline std::string FullBox(const std::string& type, int version, std::uint32_t flags, const std::string& body) {
  return Box(type, Be(static_cast<std::uint64_t>(version), 1) + Be(flags, 3) + body);
}

inline std::string Ispe(int width, int height) {
  return FullBox("ispe", 0, 0, Be(static_cast<std::uint64_t>(width), 4) + Be(static_cast<std::uint64_t>(height), 4));
}
// Turns are counted anticlockwise: 1 is a quarter turn to the left, 3 one to the right.
inline std::string Irot(int quarterTurns) { return Box("irot", Be(static_cast<std::uint64_t>(quarterTurns), 1)); }
inline std::string Imir(int axis) { return Box("imir", Be(static_cast<std::uint64_t>(axis), 1)); }
// A clean aperture of width x height, offset from the centre by (left, top): halves when 2.
inline std::string Clap(int width, int height, int left = 0, int top = 0, int offsetDenominator = 1) {
  // Negative offsets are stored as 32-bit two's complement: -35 becomes FF FF FF DD. Each measure
  // is a numerator followed by its denominator.
  auto field = [](int value) { return Be(static_cast<std::uint32_t>(value), 4); };
  return Box("clap", field(width) + field(1) + field(height) + field(1) + field(left) + field(offsetDenominator) +
                         field(top) + field(offsetDenominator));
}
// Rows and columns are stored less one, so a byte can hold 1 to 256 but 0 would wrap to 256. The
// second byte tells the reader whether the sizes take two or four bytes, which makes the
// descriptor 8 or 12 bytes long.
inline std::string Grid(int rows, int columns, int width, int height, bool wide = false) {
  const int size = wide ? 4 : 2;
  return Be(0, 1) + Be(wide ? 1 : 0, 1) + Be(static_cast<std::uint64_t>(rows - 1), 1) +
         Be(static_cast<std::uint64_t>(columns - 1), 1) + Be(static_cast<std::uint64_t>(width), size) +
         Be(static_cast<std::uint64_t>(height), size);
}

struct Item {
  std::uint32_t id;
  std::string type;
};

struct Location {
  std::uint32_t item;
  int method;  // 0: file, 1: idat
  std::uint32_t offset, length;
};

// The fields are written as they stand, without checks that they agree. That lets a test build a
// contradictory photo by changing one field, but a change to idat also needs its length in
// locations kept in step.
struct Photo {
  std::string brand = "heic";
  std::uint32_t primary = 1;
  std::vector<Item> items;
  std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> derived;  // 'dimg' references
  std::vector<std::string> properties;  // ipco's boxes
  std::vector<std::pair<std::uint32_t, std::vector<int>>> associations;  // item -> 1-based property indexes
  std::vector<Location> locations;
  std::string idat;

  std::vector<std::uint8_t> Bytes() const {
    std::string infe;
    // The name at the end is empty but still needs its closing zero byte, which an empty literal
    // would not add.
    for (const Item& item : items) infe += FullBox("infe", 2, 0, Be(item.id, 2) + Be(0, 2) + item.type + std::string(1, '\0'));
    std::string iref;
    for (const auto& [from, to] : derived) {
      // The order of the ids is the order of the tiles in the grid, row by row.
      std::string body = Be(from, 2) + Be(to.size(), 2);
      for (const std::uint32_t id : to) body += Be(id, 2);
      iref += Box("dimg", body);
    }
    std::string ipco, ipma = Be(associations.size(), 4);
    for (const std::string& property : properties) ipco += property;
    for (const auto& [item, indexes] : associations) {
      ipma += Be(item, 2) + Be(indexes.size(), 1);
      // The top bit of this byte marks a property as essential, so indexes have to stay below 128.
      for (const int index : indexes) ipma += Be(static_cast<std::uint64_t>(index), 1);
    }
    // 0x4400 declares four-byte offsets and lengths, with no base offset and no extent index. The
    // loop below has to write exactly those widths, or the reader loses its place in the list.
    std::string iloc = Be(0x4400, 2) + Be(locations.size(), 2);
    for (const Location& at : locations)
      iloc += Be(at.item, 2) + Be(static_cast<std::uint64_t>(at.method), 2) + Be(0, 2) + Be(1, 2) + Be(at.offset, 4) +
              Be(at.length, 4);
    const std::string meta =
        FullBox("meta", 0, 0,
                FullBox("hdlr", 0, 0, Be(0, 4) + "pict" + std::string(13, '\0')) + FullBox("pitm", 0, 0, Be(primary, 2)) +
                    FullBox("iinf", 0, 0, Be(items.size(), 2) + infe) + FullBox("iref", 0, 0, iref) +
                    Box("iprp", Box("ipco", ipco) + FullBox("ipma", 0, 0, ipma)) + FullBox("iloc", 1, 0, iloc) +
                    Box("idat", idat));
    // mdat comes last, so cutting the file inside it leaves the whole layout readable.
    const std::string file = Box("ftyp", brand + Be(0, 4) + "mif1" + brand) + meta + Box("mdat", "coded pictures");
    return std::vector<std::uint8_t>(file.begin(), file.end());
  }
};

// A grid of rows x columns tiles (items 2, 3, ...) of one size, shown at width x height, its
// descriptor in idat; the grid is item 1 and has the properties listed after the two ispe.
inline Photo TiledPhoto(int rows, int columns, int tileWidth, int tileHeight, int width, int height,
                        const std::vector<std::string>& gridProperties = {}) {
  Photo photo;
  // The tile size is property 1 and the shown size property 2, which the associations below rely
  // on; the first extra property becomes 3.
  photo.properties = {Ispe(tileWidth, tileHeight), Ispe(width, height)};
  photo.items.push_back({1, "grid"});
  std::vector<std::uint32_t> tiles;
  for (int i = 0; i < rows * columns; ++i) {
    const std::uint32_t id = static_cast<std::uint32_t>(i + 2);
    photo.items.push_back({id, "hvc1"});
    photo.associations.push_back({id, {1}});
    tiles.push_back(id);
  }
  std::vector<int> gridIndexes = {2};
  for (const std::string& property : gridProperties) {
    photo.properties.push_back(property);
    gridIndexes.push_back(static_cast<int>(photo.properties.size()));
  }
  // The grid's entry follows those of the tiles, so associations[0] is item 2 and back() is the
  // grid. Tests that alter a photo count on this order.
  photo.associations.push_back({1, gridIndexes});
  photo.derived = {{1, tiles}};
  photo.idat = Grid(rows, columns, width, height);
  // Item 1, method 1 (idat), offset 0 and the descriptor's whole length.
  photo.locations = {{1, 1, 0, static_cast<std::uint32_t>(photo.idat.size())}};
  return photo;
}

}  // namespace heif
