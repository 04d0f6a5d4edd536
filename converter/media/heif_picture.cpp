/*
 * Decides from a file's first bytes whether it is a HEIF photo, and describes its picture or says
 * in words why it cannot be used. ReadHeifPicture checks the brands, lets ReadMeta gather the meta
 * box's tables into one Meta, then follows the primary item through them: a coded image stands
 * alone, while a grid needs its descriptor and its tiles checked. Both ways end in Cropped. The
 * boxes and readers kept in Meta point into head's bytes, so head must stay alive and unchanged
 * while they are used.
 */
#include "converter/media/heif_picture.h"

#include "converter/media/clean_aperture.h"
#include "converter/media/iso_boxes.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

using iso_boxes::Box;
using iso_boxes::Boxes;
using iso_boxes::Find;
using iso_boxes::FullBox;
using iso_boxes::Reader;
using iso_boxes::Tag;

bool IsHeifBrand(std::uint32_t brand) {
  return brand == Tag("mif1") || brand == Tag("heic") || brand == Tag("heix") || brand == Tag("avif");
}

// Whether the file starts with a file type box that names a HEIF brand.
bool SaysHeif(const std::vector<Box>& top) {
  if (top.empty() || top.front().type != Tag("ftyp")) return false;
  Reader ftyp = top.front().body;
  // The major brand alone does not decide: a file with another major brand still counts when one
  // of its compatible brands is known.
  bool heif = IsHeifBrand(ftyp.U32());
  ftyp.U32();  // minor version
  while (ftyp.Left() >= 4) heif = IsHeifBrand(ftyp.U32()) || heif;
  return heif;
}

// Offset and length are those of the item's first extent, so they describe the whole item just
// when extents is 1.
struct ItemPlace {
  int method = 0;  // 0: in the file, 1: in the meta box's idat
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  int extents = 0;
};

// The tables are filled in whatever order the child boxes come, so nothing is checked across them
// while reading; the later lookups must cope with items and indexes that lead nowhere.
struct Meta {
  std::uint32_t primary = 0;
  std::map<std::uint32_t, std::uint32_t> types;  // item -> its type
  std::map<std::uint32_t, std::vector<std::uint32_t>> tiles;  // grid item -> its 'dimg' items, in order
  std::vector<Box> properties;  // ipco's boxes; an association's index 1 is the first
  std::map<std::uint32_t, std::vector<int>> associations;  // item -> property indexes, in order
  std::map<std::uint32_t, ItemPlace> places;
  Reader idat{nullptr, nullptr};
};

void ReadItemInfo(Reader body, Meta& meta) {
  const int version = FullBox(body).first;
  body.Read(version == 0 ? 2 : 4);  // the count: the boxes that follow are what counts
  for (Box& entry : Boxes(body)) {
    if (entry.type != Tag("infe")) continue;
    const int entryVersion = FullBox(entry.body).first;
    // Entries before version 2 carry no four-letter type. Their items stay out of types, so a
    // primary item among them is reported as naming no picture.
    if (entryVersion < 2) continue;
    const std::uint32_t item = static_cast<std::uint32_t>(entry.body.Read(entryVersion == 2 ? 2 : 4));
    entry.body.U16();  // protection index
    const std::uint32_t type = entry.body.U32();
    // A cut-off entry reads as zeros, so it is dropped rather than stored under a false number or
    // type.
    if (!entry.body.Failed()) meta.types[item] = type;
  }
}

void ReadReferences(Reader body, Meta& meta) {
  const int idBytes = FullBox(body).first == 0 ? 2 : 4;
  for (Box& reference : Boxes(body)) {
    if (reference.type != Tag("dimg")) continue;
    const std::uint32_t from = static_cast<std::uint32_t>(reference.body.Read(idBytes));
    // The 16-bit count limits this allocation to 65535 items, even when the box is too short to
    // hold them.
    std::vector<std::uint32_t> to(reference.body.U16());
    for (std::uint32_t& item : to) item = static_cast<std::uint32_t>(reference.body.Read(idBytes));
    // A list that ran past its box is dropped whole, so a grid never gets tiles numbered 0 from
    // failed reads.
    if (!reference.body.Failed()) meta.tiles[from] = std::move(to);
  }
}

void ReadProperties(Reader body, Meta& meta) {
  const std::vector<Box> boxes = Boxes(body);
  if (const Box* container = Find(boxes, Tag("ipco"))) meta.properties = Boxes(container->body);
  for (const Box& box : boxes) {
    if (box.type != Tag("ipma")) continue;
    Reader ipma = box.body;
    const auto [version, flags] = FullBox(ipma);
    // The count comes from the file and may be huge; the first read past the box's end stops the
    // loop.
    for (std::uint32_t entries = ipma.U32(); entries > 0 && !ipma.Failed(); --entries) {
      const std::uint32_t item = static_cast<std::uint32_t>(ipma.Read(version < 1 ? 2 : 4));
      std::vector<int> indexes;
      // Flag bit 0 chooses two-byte or one-byte indexes. The top bit of each marks the property as
      // essential and is masked off: 0x83 gives index 3.
      for (std::uint32_t count = ipma.U8(); count > 0; --count)
        indexes.push_back((flags & 1) ? static_cast<int>(ipma.U16() & 0x7FFF) : static_cast<int>(ipma.U8() & 0x7F));
      // Leaving before the map is touched drops the incomplete entry and keeps those read before
      // it.
      if (ipma.Failed()) break;
      // Indexes are appended, so an item listed in several entries keeps all its properties in
      // file order, which Transforms depends on.
      auto& list = meta.associations[item];
      list.insert(list.end(), indexes.begin(), indexes.end());
    }
  }
}

void ReadLocations(Reader body, Meta& meta) {
  const int version = FullBox(body).first;
  if (version > 2) return;
  // Four sizes in bytes are packed four bits each: 0x4480 gives offsets of 4, lengths of 4, bases
  // of 8 and indexes of 0. In version 0 the last four bits are reserved, hence the forced 0.
  const std::uint32_t sizes = body.U16();
  const int offsetSize = static_cast<int>(sizes >> 12), lengthSize = static_cast<int>((sizes >> 8) & 15);
  const int baseSize = static_cast<int>((sizes >> 4) & 15), indexSize = version > 0 ? static_cast<int>(sizes & 15) : 0;
  const std::uint32_t count = version < 2 ? body.U16() : body.U32();
  for (std::uint32_t i = 0; i < count && !body.Failed(); ++i) {
    ItemPlace place;
    const std::uint32_t item = static_cast<std::uint32_t>(body.Read(version < 2 ? 2 : 4));
    if (version > 0) place.method = static_cast<int>(body.U16() & 15);
    body.U16();  // data reference
    // A field of size 0 takes no bytes and reads as 0, so a file without base offsets needs no
    // special case.
    const std::uint64_t base = body.Read(baseSize);
    place.extents = static_cast<int>(body.U16());
    for (int e = 0; e < place.extents && !body.Failed(); ++e) {
      body.Read(indexSize);
      const std::uint64_t offset = body.Read(offsetSize), length = body.Read(lengthSize);
      // Later extents are still read, because the next item's entry starts right after them.
      if (e == 0) place.offset = base + offset, place.length = length;
    }
    if (!body.Failed()) meta.places[item] = place;
  }
}

// Gives nothing when there is no meta box and also when head ends inside it, since Boxes leaves
// out a box that does not fit.
std::optional<Meta> ReadMeta(const std::vector<Box>& top) {
  const Box* box = Find(top, Tag("meta"));
  if (box == nullptr) return std::nullopt;
  Reader body = box->body;
  // The children start after the version and flags; without this step those four bytes would be
  // taken for a box size.
  FullBox(body);
  Meta meta;
  for (const Box& child : Boxes(body)) {
    if (child.type == Tag("pitm")) {
      Reader pitm = child.body;
      // FullBox runs first, as the argument of Read, and moves pitm past the version and flags to
      // the item number.
      meta.primary = static_cast<std::uint32_t>(pitm.Read(FullBox(pitm).first == 0 ? 2 : 4));
    } else if (child.type == Tag("iinf")) {
      ReadItemInfo(child.body, meta);
    } else if (child.type == Tag("iref")) {
      ReadReferences(child.body, meta);
    } else if (child.type == Tag("iprp")) {
      ReadProperties(child.body, meta);
    } else if (child.type == Tag("iloc")) {
      ReadLocations(child.body, meta);
    } else if (child.type == Tag("idat")) {
      meta.idat = child.body;
    }
  }
  return meta;
}

// The item's property of the given type, the first associated.
const Box* Property(const Meta& meta, std::uint32_t item, std::uint32_t type) {
  const auto found = meta.associations.find(item);
  if (found == meta.associations.end()) return nullptr;
  // Indexes count from 1, so index 3 is properties[2]. Index 0 stands for no property, and one
  // beyond the list is passed over.
  for (const int index : found->second)
    if (index >= 1 && static_cast<std::size_t>(index) <= meta.properties.size() &&
        meta.properties[static_cast<std::size_t>(index - 1)].type == type)
      return &meta.properties[static_cast<std::size_t>(index - 1)];
  return nullptr;
}

std::optional<std::pair<int, int>> SpatialExtent(const Meta& meta, std::uint32_t item) {
  const Box* ispe = Property(meta, item, Tag("ispe"));
  if (ispe == nullptr) return std::nullopt;
  Reader body = ispe->body;
  FullBox(body);
  const std::uint32_t width = body.U32(), height = body.U32();
  constexpr std::uint32_t kMaxSide = 65535;
  // The upper limit is tested before the casts, so both sides fit an int.
  if (body.Failed() || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  return std::pair<int, int>(static_cast<int>(width), static_cast<int>(height));
}

std::vector<HeifTransform> Transforms(const Meta& meta, std::uint32_t item) {
  std::vector<HeifTransform> transforms;
  const auto found = meta.associations.find(item);
  if (found == meta.associations.end()) return transforms;
  // The order of the associations is kept because it matters: a turn followed by a mirror gives
  // another picture than the mirror followed by the turn.
  for (const int index : found->second) {
    if (index < 1 || static_cast<std::size_t>(index) > meta.properties.size()) continue;
    const Box& box = meta.properties[static_cast<std::size_t>(index - 1)];
    Reader body = box.body;
    const int value = static_cast<int>(body.U8());
    if (body.Failed()) continue;
    // The low two bits count quarter turns, and 0 is left out as it changes nothing. A mirror's 0
    // is a real flip, so the next line keeps it.
    if (box.type == Tag("irot") && (value & 3) != 0) transforms.push_back({HeifTransform::Kind::Rotate, value & 3});
    if (box.type == Tag("imir")) transforms.push_back({HeifTransform::Kind::Mirror, value & 1});
  }
  return transforms;
}

// isHeif stays true here, which tells a HEIF photo that cannot be used from a file that is no HEIF
// at all.
HeifReading Unusable(const std::wstring& problem) { return {true, std::nullopt, problem}; }

// The picture with its clean aperture (the whole picture when it has none), or why it cannot be shown.
HeifReading Cropped(const Meta& meta, std::uint32_t item, HeifPicture picture) {
  // Callers must have set width and height already: they are the default crop and the bounds for
  // the clean aperture.
  picture.cropWidth = picture.width, picture.cropHeight = picture.height;
  const Box* clap = Property(meta, item, Tag("clap"));
  if (clap == nullptr) return {true, picture, {}};
  const auto shown = CleanAperture(clap->body, picture.width, picture.height);
  if (!shown) return Unusable(L"the photo's shown part lies outside its picture");
  picture.cropLeft = shown->left, picture.cropTop = shown->top;
  picture.cropWidth = shown->width, picture.cropHeight = shown->height;
  return {true, picture, {}};
}

bool IsCodedImage(std::uint32_t type) { return type == Tag("hvc1") || type == Tag("av01"); }

// The grid descriptor's bytes: in the meta box's idat or, within the head, in the file.
std::optional<Reader> ItemData(const Meta& meta, std::uint32_t item, const std::vector<std::uint8_t>& head) {
  const auto found = meta.places.find(item);
  // Data in several extents cannot be handed out as one continuous range, and ItemPlace holds just
  // the first.
  if (found == meta.places.end() || found->second.extents != 1) return std::nullopt;
  const ItemPlace& place = found->second;
  const std::uint8_t* begin = nullptr;
  std::size_t size = 0;
  if (place.method == 1) {
    begin = meta.idat.At(), size = meta.idat.Left();
  } else if (place.method == 0) {
    begin = head.data(), size = head.size();
  } else {
    return std::nullopt;
  }
  // The offset is tested first so that the subtraction cannot wrap. With size 100, offset 90 and
  // length 20, 20 > 10 is refused.
  if (place.offset > size || place.length > size - place.offset) return std::nullopt;
  const std::uint8_t* start = begin + place.offset;
  return Reader(start, start + place.length);
}

}  // namespace

// Works on a head that stops inside the meta box, because EndOf needs no more than that box's
// header. The result may therefore be larger than head, which tells the caller how much to read.
std::optional<std::uint64_t> HeifDescriptionEnd(const std::vector<std::uint8_t>& head) {
  const Reader file(head.data(), head.data() + head.size());
  if (!SaysHeif(Boxes(file))) return std::nullopt;
  return iso_boxes::EndOf(file, Tag("meta"));
}

bool HeifPicture::Turned() const {
  int quarterTurns = 0;
  // Turns of 1 and 2 add up to 3, so the sides swap; 1 and 3 make 4, so they do not. Mirrors never
  // swap them.
  for (const HeifTransform& t : transforms)
    if (t.kind == HeifTransform::Kind::Rotate) quarterTurns += t.value;
  return quarterTurns % 2 != 0;
}

HeifReading ReadHeifPicture(const std::vector<std::uint8_t>& head) {
  const std::vector<Box> top = Boxes(Reader(head.data(), head.data() + head.size()));
  if (!SaysHeif(top)) return {};

  const auto meta = ReadMeta(top);
  if (!meta) {
    // ReadMeta cannot tell an absent meta box from a cut-off one. The end worked out from the
    // box's header singles out the one that is over the limit.
    const auto end = HeifDescriptionEnd(head);
    if (end && *end > kMaxHeifDescriptionBytes)
      return Unusable(L"the photo's description is larger than " + std::to_wstring(kMaxHeifDescriptionBytes >> 20) + L" MB");
    return Unusable(L"the photo's description is not at the start of the file");
  }
  // With no pitm box the primary number is 0, which normally has no entry and ends here too.
  const auto type = meta->types.find(meta->primary);
  if (type == meta->types.end()) return Unusable(L"the photo names no picture of its own");

  HeifPicture picture;
  // Turns, like the crop, come from the primary item; for a grid that is the grid item, and its
  // tiles' own transforms are not looked at.
  picture.transforms = Transforms(*meta, meta->primary);
  if (IsCodedImage(type->second)) {
    const auto size = SpatialExtent(*meta, meta->primary);
    if (!size) return Unusable(L"the photo does not give its size");
    picture.items = {meta->primary};
    picture.tileWidth = picture.width = size->first;
    picture.tileHeight = picture.height = size->second;
    return Cropped(*meta, meta->primary, picture);
  }
  if (type->second != Tag("grid")) return Unusable(L"the photo's picture is of a kind the converter does not read");

  auto descriptor = ItemData(*meta, meta->primary, head);
  if (!descriptor) {
    const auto place = meta->places.find(meta->primary);
    // A descriptor placed in the file may lie beyond head, so it gets a message of its own.
    const bool inFile = place != meta->places.end() && place->second.method == 0;
    return Unusable(inFile ? L"the layout of the photo's tiles is not at the start of the file"
                           : L"the layout of the photo's tiles is not readable");
  }
  descriptor->U8();  // version
  // Flag bit 0 makes the output's width and height 32-bit instead of 16-bit.
  const bool wide = (descriptor->U8() & 1) != 0;
  // Rows and columns are stored less one: bytes 5 and 7 mean 6 rows of 8 tiles, 48 in all.
  picture.rows = static_cast<int>(descriptor->U8()) + 1;
  picture.columns = static_cast<int>(descriptor->U8()) + 1;
  picture.width = static_cast<int>(descriptor->Read(wide ? 4 : 2));
  picture.height = static_cast<int>(descriptor->Read(wide ? 4 : 2));
  if (descriptor->Failed() || picture.width <= 0 || picture.height <= 0 || picture.width > 65535 ||
      picture.height > 65535)
    return Unusable(L"the layout of the photo's tiles is not readable");
  if (picture.rows * picture.columns > kMaxHeifTiles)
    return Unusable(L"the photo has more than " + std::to_wstring(kMaxHeifTiles) + L" tiles");

  const auto tiles = meta->tiles.find(meta->primary);
  // The counts must match exactly, as a tile's place in the grid follows from its position in the
  // list alone.
  if (tiles == meta->tiles.end() || tiles->second.size() != static_cast<std::size_t>(picture.rows * picture.columns))
    return Unusable(L"the photo's tiles do not fill its grid");
  picture.items = tiles->second;
  // front() is valid here: rows and columns are at least 1, so the matched list is not empty.
  const auto tileSize = SpatialExtent(*meta, picture.items.front());
  if (!tileSize) return Unusable(L"the photo's tiles do not give their size");
  for (const std::uint32_t tile : picture.items) {
    const auto tileType = meta->types.find(tile);
    // Optionals are compared, so a tile without a size differs from tileSize and is refused as
    // well.
    if (tileType == meta->types.end() || !IsCodedImage(tileType->second) || SpatialExtent(*meta, tile) != tileSize)
      return Unusable(L"the photo's tiles are not pictures of one size");
  }
  picture.tileWidth = tileSize->first;
  picture.tileHeight = tileSize->second;
  // A grid may be smaller than its tiles: a width of 4032 over 8 tiles of 512 (4096) passes. At
  // most 256 columns or rows of 65535 pixels keep the products within an int.
  if (picture.width > picture.columns * picture.tileWidth || picture.height > picture.rows * picture.tileHeight)
    return Unusable(L"the photo is larger than its tiles");
  return Cropped(*meta, meta->primary, picture);
}
