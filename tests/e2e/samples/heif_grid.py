#!/usr/bin/env python3
"""Writes a HEIF photo from single-image HEIF files (as heif-enc makes them): a grid of tiles, as
phones store their photos, or one image; either may carry a rotation and a mirror.

usage: heif_grid.py -o OUT [--grid COLUMNSxROWS --size WIDTHxHEIGHT] [--rotate 0|90|180|270]
                    [--mirror 0|1] [--clap WIDTHxHEIGHT] [--grid-thumbnail] [--iloc-reversed]
                    [--profile BYTES] INPUT...
  --grid     the inputs are the tiles, row by row; the photo is --size, cut from their top left
  --rotate   anticlockwise, as the photo is shown ('irot')
  --mirror   the 'imir' mode, applied after the rotation: 0 top and bottom swap, 1 left and right
             swap (as the standard now reads it, and libheif and phones always did)
  --clap     a clean aperture of that size at the picture's centre, applied before the turns
  --grid-thumbnail  a thumbnail that is itself a grid: the first tile (or the image) alone
  --iloc-reversed   'iloc' lists the items in the reverse of the order 'iinf' does
  --profile  a colour profile of that many bytes (an ICC header, then padding) on the photo
Without --grid there is one input, written as the photo itself.
"""
import argparse
import struct

BRANDS = {b"hvc1": (b"heic", [b"mif1", b"heic"]), b"av01": (b"avif", [b"mif1", b"avif"])}
CODEC_CONFIGURATIONS = {b"hvcC", b"av1C"}
# A reader that does not know one of these must not show the item: it would show it wrongly.
ESSENTIAL = CODEC_CONFIGURATIONS | {b"irot", b"imir", b"clap"}
# What a grid shares with its tiles: how their samples are to be read, not how they are coded.
SHARED_WITH_GRID = {b"colr", b"pixi"}


def box(kind, payload):
    return struct.pack(">I4s", 8 + len(payload), kind) + payload


def full_box(kind, version, flags, payload):
    return box(kind, struct.pack(">I", version << 24 | flags) + payload)


def children(data, start=0, end=None):
    """(type, payload) of each box in data[start:end]."""
    end = len(data) if end is None else end
    at = start
    while at + 8 <= end:
        size, kind = struct.unpack_from(">I4s", data, at)
        header = 8
        if size == 1:
            size = struct.unpack_from(">Q", data, at + 8)[0]
            header = 16
        elif size == 0:
            size = end - at
        if size < header or at + size > end:
            raise ValueError(f"a {kind!r} box runs past its parent")
        yield kind, data[at + header:at + size]
        at += size


def sized(data, at, size):
    """An unsigned big-endian field of size bytes (none: 0), and where the next field starts."""
    if size == 0:
        return 0, at
    return int.from_bytes(data[at:at + size], "big"), at + size


class Image:
    """The primary item of a single-image HEIF file: its type, coded data and properties."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        meta = next((payload for kind, payload in children(data) if kind == b"meta"), None)
        if meta is None:
            raise ValueError("no 'meta' box")
        boxes = {kind: payload for kind, payload in children(meta, 4)}
        for needed in (b"pitm", b"iloc", b"iinf", b"iprp"):
            if needed not in boxes:
                raise ValueError(f"no '{needed.decode()}' box")
        pitm = boxes[b"pitm"]
        primary = struct.unpack_from(">I" if pitm[0] else ">H", pitm, 4)[0]
        self.type = self._item_type(boxes[b"iinf"], primary)
        self.data = self._item_data(data, boxes[b"iloc"], boxes.get(b"idat", b""), primary)
        self.properties = self._item_properties(boxes[b"iprp"], primary)
        if self.type not in BRANDS or not any(p[4:8] in CODEC_CONFIGURATIONS for p in self.properties):
            raise ValueError("the primary item is no HEVC or AV1 image")

    @staticmethod
    def _item_type(iinf, item):
        count_size = 4 if iinf[0] else 2
        for kind, infe in children(iinf, 4 + count_size):
            if kind != b"infe" or infe[0] < 2:
                continue
            id_size = 4 if infe[0] == 3 else 2
            if int.from_bytes(infe[4:4 + id_size], "big") == item:
                return infe[6 + id_size:10 + id_size]
        raise ValueError(f"item {item} has no 'infe' entry")

    @staticmethod
    def _item_data(file, iloc, idat, item):
        version = iloc[0]
        offset_size, length_size = iloc[4] >> 4, iloc[4] & 15
        base_offset_size, index_size = iloc[5] >> 4, (iloc[5] & 15 if version else 0)
        count_size = 4 if version == 2 else 2
        count, at = sized(iloc, 6, count_size)
        for _ in range(count):
            item_id, at = sized(iloc, at, count_size)
            method = 0
            if version:
                method, at = sized(iloc, at, 2)
                method &= 15
            at += 2  # data_reference_index: the data is in this file
            base, at = sized(iloc, at, base_offset_size)
            extents, at = sized(iloc, at, 2)
            pieces = []
            for _ in range(extents):
                _, at = sized(iloc, at, index_size)
                offset, at = sized(iloc, at, offset_size)
                length, at = sized(iloc, at, length_size)
                pieces.append((base + offset, length))
            if item_id != item:
                continue
            if method not in (0, 1):
                raise ValueError(f"item {item} is stored by construction method {method}")
            source = file if method == 0 else idat
            return b"".join(source[offset:offset + length] for offset, length in pieces)
        raise ValueError(f"item {item} has no 'iloc' entry")

    @staticmethod
    def _item_properties(iprp, item):
        """Each property box of the item, whole, in association order."""
        boxes = dict(children(iprp))
        if b"ipco" not in boxes or b"ipma" not in boxes:
            raise ValueError("no 'ipco' or 'ipma' box")
        properties = [box(kind, payload) for kind, payload in children(boxes[b"ipco"])]
        ipma = boxes[b"ipma"]
        version, flags = ipma[0], int.from_bytes(ipma[1:4], "big")
        id_size, index_size = (4 if version else 2), (2 if flags & 1 else 1)
        count, at = sized(ipma, 4, 4)
        for _ in range(count):
            item_id, at = sized(ipma, at, id_size)
            associations, at = sized(ipma, at, 1)
            found = []
            for _ in range(associations):
                value, at = sized(ipma, at, index_size)
                found.append(properties[(value & ((1 << (8 * index_size - 1)) - 1)) - 1])
            if item_id == item:
                return found
        raise ValueError(f"item {item} has no properties")


def ispe(width, height):
    return full_box(b"ispe", 0, 0, struct.pack(">II", width, height))


def grid_descriptor(columns, rows, width, height):
    wide = width > 0xFFFF or height > 0xFFFF
    return struct.pack(">BBBB", 0, int(wide), rows - 1, columns - 1) + struct.pack(
        ">II" if wide else ">HH", width, height)


def clean_aperture(width, height):
    """A centred 'clap' of width x height: each field a fraction, the offsets 0."""
    return box(b"clap", struct.pack(">IIIIiIiI", width, 1, height, 1, 0, 1, 0, 1))


def colour_profile(size):
    """A 'colr' box of an ICC profile of size bytes: its header (v4, display, RGB, no tags), padded."""
    header = struct.pack(">I4sI4s4s4s12x4s", size, b"none", 0x04300000, b"mntr", b"RGB ", b"XYZ ", b"acsp")
    header += bytes(128 - len(header)) + struct.pack(">I", 0)
    return box(b"colr", b"prof" + header + bytes(size - len(header)))


def orientation(rotate, mirror, clap=None):
    """The grid's or photo's transforms, in the order a reader applies them."""
    found = [clean_aperture(*clap)] if clap else []
    if rotate:
        found.append(box(b"irot", bytes([rotate // 90])))
    if mirror is not None:
        found.append(box(b"imir", bytes([mirror])))
    return found


def write_heif(items, primary, references, iloc_reversed=False):
    """items: [(id, type, hidden, data, in_idat, [property box])] in file order."""
    table = []  # property boxes once each, as 'ipco' lists them
    associations = []
    for item_id, _, _, _, _, properties in items:
        indices = []
        for prop in properties:
            if prop not in table:
                table.append(prop)
            indices.append((table.index(prop) + 1) | (0x80 if prop[4:8] in ESSENTIAL else 0))
        associations.append(struct.pack(">HB", item_id, len(indices)) + bytes(indices))
    if len(table) > 127:
        raise ValueError("more than 127 distinct properties")
    iprp = box(b"iprp", box(b"ipco", b"".join(table)) +
               full_box(b"ipma", 0, 0, struct.pack(">I", len(items)) + b"".join(associations)))
    iinf = full_box(b"iinf", 0, 0, struct.pack(">H", len(items)) + b"".join(
        full_box(b"infe", 2, int(hidden), struct.pack(">HH4s", item_id, 0, kind) + b"\0")
        for item_id, kind, hidden, _, _, _ in items))
    iref = b""
    if references:
        iref = full_box(b"iref", 0, 0, b"".join(
            box(kind, struct.pack(">HH", source, len(targets)) + b"".join(struct.pack(">H", t) for t in targets))
            for kind, source, targets in references))
    idat_payload = b"".join(data for _, _, _, data, in_idat, _ in items if in_idat)
    idat = box(b"idat", idat_payload) if idat_payload else b""
    major, compatible = BRANDS[next(kind for _, kind, _, _, _, _ in items if kind in BRANDS)]
    ftyp = box(b"ftyp", major + struct.pack(">I", 0) + b"".join(compatible))
    hdlr = full_box(b"hdlr", 0, 0, struct.pack(">I4s12x", 0, b"pict") + b"\0")
    pitm = full_box(b"pitm", 0, 0, struct.pack(">H", primary))

    def meta(mdat_start):
        # The same order in 'iloc' as in 'iinf' unless asked: some readers pair the two by position.
        entries, in_mdat, in_idat = [], mdat_start, 0
        for item_id, _, _, data, stored_in_idat, _ in items:
            method = 1 if stored_in_idat else 0
            offset = in_idat if stored_in_idat else in_mdat
            entries.append(struct.pack(">HHHHII", item_id, method, 0, 1, offset, len(data)))
            if stored_in_idat:
                in_idat += len(data)
            else:
                in_mdat += len(data)
        if iloc_reversed:
            entries.reverse()
        iloc = full_box(b"iloc", 1, 0, struct.pack(">BBH", 0x44, 0x00, len(items)) + b"".join(entries))
        return full_box(b"meta", 0, 0, hdlr + pitm + iloc + iinf + iref + iprp + idat)

    mdat_payload = b"".join(data for _, _, _, data, in_idat, _ in items if not in_idat)
    header = len(ftyp) + len(meta(0)) + 8
    return ftyp + meta(header) + box(b"mdat", mdat_payload)


def size_pair(text):
    try:
        first, second = (int(part) for part in text.lower().split("x"))
    except ValueError:
        raise argparse.ArgumentTypeError(f"{text!r} is not AxB")
    if first < 1 or second < 1:
        raise argparse.ArgumentTypeError(f"{text!r} has a zero")
    return first, second


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("-o", "--output", required=True)
    parser.add_argument("--grid", type=size_pair, metavar="COLUMNSxROWS")
    parser.add_argument("--size", type=size_pair, metavar="WIDTHxHEIGHT")
    parser.add_argument("--rotate", type=int, choices=(0, 90, 180, 270), default=0)
    parser.add_argument("--mirror", type=int, choices=(0, 1))
    parser.add_argument("--clap", type=size_pair, metavar="WIDTHxHEIGHT")
    parser.add_argument("--grid-thumbnail", action="store_true")
    parser.add_argument("--iloc-reversed", action="store_true")
    parser.add_argument("--profile", type=int, metavar="BYTES")
    parser.add_argument("inputs", nargs="+")
    args = parser.parse_args()
    images = []
    for path in args.inputs:
        try:
            images.append(Image(path))
        except (OSError, ValueError) as error:
            parser.error(f"{path}: {error}")
    transforms = orientation(args.rotate, args.mirror, args.clap)
    if args.profile:
        transforms.insert(0, colour_profile(args.profile))

    def thumbnail(items, primary, references):
        """A 1x1 grid of the first item's picture, marked as the primary's thumbnail."""
        if not args.grid_thumbnail:
            return
        first = items[0]
        first_size = next(prop for prop in first[5] if prop[4:8] == b"ispe")
        width, height = struct.unpack(">II", first_size[12:20])
        thumb_id = max(item[0] for item in items) + 1
        items.append((thumb_id, b"grid", False, grid_descriptor(1, 1, width, height), True, [ispe(width, height)]))
        references += [(b"dimg", thumb_id, [first[0]]), (b"thmb", thumb_id, [primary])]

    def write(items, primary, references):
        thumbnail(items, primary, references)
        with open(args.output, "wb") as f:
            f.write(write_heif(items, primary, references, args.iloc_reversed))

    if args.grid is None:
        if args.size is not None or len(images) != 1:
            parser.error("without --grid, give one input and no --size")
        image = images[0]
        write([(1, image.type, False, image.data, False, image.properties + transforms)], 1, [])
        return

    columns, rows = args.grid
    if args.size is None or len(images) != columns * rows:
        parser.error(f"a {columns}x{rows} grid takes {columns * rows} tiles and --size")
    tile_sizes = {prop for image in images for prop in image.properties if prop[4:8] == b"ispe"}
    if len(tile_sizes) != 1 or len({image.type for image in images}) != 1:
        parser.error("the tiles must be of one size and one codec")
    tile_width, tile_height = struct.unpack(">II", next(iter(tile_sizes))[12:20])
    width, height = args.size
    # Every row and column of tiles shows some of the photo, and the photo fits the tiles.
    if not (tile_width * (columns - 1) < width <= tile_width * columns and
            tile_height * (rows - 1) < height <= tile_height * rows):
        parser.error(f"{width}x{height} does not fit {columns}x{rows} tiles of {tile_width}x{tile_height}")

    grid_id = columns * rows + 1
    items = [(n + 1, image.type, True, image.data, False, image.properties) for n, image in enumerate(images)]
    shared = [prop for prop in images[0].properties if prop[4:8] in SHARED_WITH_GRID]
    items.append((grid_id, b"grid", False, grid_descriptor(columns, rows, width, height), True,
                  [ispe(width, height)] + shared + transforms))
    write(items, grid_id, [(b"dimg", grid_id, list(range(1, grid_id)))])


if __name__ == "__main__":
    main()
