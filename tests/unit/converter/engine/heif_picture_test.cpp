/*
 * Feeds photos built in memory to ReadHeifPicture and checks the items, sizes and turns it finds,
 * or the problem it reports. HeifFilterGraph then turns a readable picture into the engine's
 * filter text, which is compared literally. The photos come from heif_builder.h, either whole from
 * TiledPhoto or with single fields altered to break one rule at a time.
 */
#include "converter/media/heif_picture.h"

#include "converter/engine/engine_arguments.h"
#include "tests/unit/converter/heif_builder.h"

#include <gtest/gtest.h>

namespace {

using heif::Photo;
using heif::TiledPhoto;

TEST(HeifPicture, AGridIsItsTilesRowByRowCutToItsSizeAndTurned) {
  // Three columns of 64 give 192 and two rows of 48 give 96, so the tiles cover 170x90 with some
  // to spare. The grid itself is item 1, which is why its tiles are items 2 to 7.
  const auto reading = ReadHeifPicture(TiledPhoto(2, 3, 64, 48, 170, 90, {heif::Irot(1), heif::Imir(0)}).Bytes());
  ASSERT_TRUE(reading.isHeif);
  ASSERT_TRUE(reading.picture.has_value()) << std::string(reading.problem.begin(), reading.problem.end());
  const HeifPicture& picture = *reading.picture;
  EXPECT_EQ(picture.items, (std::vector<std::uint32_t>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(picture.rows, 2);
  EXPECT_EQ(picture.columns, 3);
  EXPECT_EQ(picture.width, 170);
  EXPECT_EQ(picture.height, 90);
  // A quarter turn shows it standing.
  EXPECT_EQ(picture.ShownWidth(), 90);
  // width and height stay those of the stored picture; only the Shown pair swaps for a quarter
  // turn.
  EXPECT_EQ(picture.ShownHeight(), 170);
  // Each layout entry is column times 64 and row times 48, so the sixth tile sits at 128_48. The
  // crop uses the stored 170x90 and so has to come before the transpose, and the caller's own
  // filter comes last because it works on the picture as shown.
  EXPECT_EQ(HeifFilterGraph(picture, L"scale=45:85"),
            L"[0:i:2][0:i:3][0:i:4][0:i:5][0:i:6][0:i:7]xstack=inputs=6:layout=0_0|64_0|128_0|0_48|64_48|128_48,"
            L"crop=170:90:0:0,transpose=cclock,vflip,scale=45:85[picture]");
}

// The clean aperture is cut from the stored picture (a grid's output) before the turns; one that
// does not lie within it is refused rather than shown as something else.
TEST(HeifPicture, TheCleanApertureIsCutBeforeTheTurns) {
  // The crop's corner is half the spare room plus the offset. For 100x50 in 170x90 that is 35 and
  // 20; offsets of -35 and 20 move it to 0 and 40. Offsets of 3/2 and -1/2 give 36.5 and 19.5,
  // which round down to 36 and 19. An offset of 36 puts the left edge at 71, and 71 + 100 = 171
  // passes the width of 170, so it is refused.
  const struct {
    std::string clap;
    std::wstring crop;  // empty: refused
    int shownWidth, shownHeight;
  } cases[] = {
      {heif::Clap(170, 90), L"crop=170:90:0:0", 90, 170},
      {heif::Clap(100, 50), L"crop=100:50:35:20", 50, 100},
      {heif::Clap(100, 50, -35, 20), L"crop=100:50:0:40", 50, 100},
      {heif::Clap(100, 50, 3, -1, 2), L"crop=100:50:36:19", 50, 100},
      {heif::Clap(100, 50, 36, 0), L"", 0, 0},
      {heif::Clap(171, 90), L"", 0, 0},
      {heif::Clap(0, 90), L"", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.crop.begin(), c.crop.end()));
    const auto reading = ReadHeifPicture(TiledPhoto(2, 3, 64, 48, 170, 90, {c.clap, heif::Irot(1)}).Bytes());
    ASSERT_TRUE(reading.isHeif);
    if (c.crop.empty()) {
      EXPECT_FALSE(reading.picture.has_value());
      // A refused aperture still counts as HEIF, so the caller gets this reason instead of taking
      // the file for another type.
      EXPECT_EQ(reading.problem, L"the photo's shown part lies outside its picture");
      continue;
    }
    ASSERT_TRUE(reading.picture.has_value()) << std::string(reading.problem.begin(), reading.problem.end());
    EXPECT_EQ(reading.picture->ShownWidth(), c.shownWidth);
    EXPECT_EQ(reading.picture->ShownHeight(), c.shownHeight);
    const std::wstring graph = HeifFilterGraph(*reading.picture, L"null");
    // The comma before and the transpose after tie the crop to its place in the chain, so the
    // right crop in the wrong order would not match.
    EXPECT_NE(graph.find(L"," + c.crop + L",transpose=cclock,null[picture]"), std::wstring::npos) << std::string(graph.begin(), graph.end());
  }
}

TEST(HeifPicture, ASingleImageIsItsOwnItemWithItsTurns) {
  // A half turn keeps the width at 200 and becomes two flips, a quarter turn shows the height of
  // 150 as the width, and a turn of zero adds no filter.
  const struct {
    std::vector<std::string> properties;
    std::wstring filters;
    int shownWidth;
  } cases[] = {
      {{}, L"crop=200:150:0:0,null[picture]", 200},
      {{heif::Irot(2)}, L"crop=200:150:0:0,hflip,vflip,null[picture]", 200},
      {{heif::Irot(3), heif::Imir(1)}, L"crop=200:150:0:0,transpose=clock,hflip,null[picture]", 150},
      {{heif::Irot(0)}, L"crop=200:150:0:0,null[picture]", 200},
  };
  for (const auto& c : cases) {
    Photo photo;
    photo.brand = "avif";
    photo.primary = 7;
    photo.items = {{7, "av01"}, {8, "av01"}};  // 8: a thumbnail
    photo.properties = {heif::Ispe(200, 150), heif::Ispe(40, 30)};
    // Index 1 is the photo's own size and index 2 the thumbnail's. If the reader mixed up the two
    // items, the crop would read 40:30.
    std::vector<int> indexes = {1};
    for (const auto& property : c.properties) {
      photo.properties.push_back(property);
      // Associations count properties from 1, so the size after the push is the index of the
      // property just added.
      indexes.push_back(static_cast<int>(photo.properties.size()));
    }
    photo.associations = {{7, indexes}, {8, {2}}};
    const auto reading = ReadHeifPicture(photo.Bytes());
    ASSERT_TRUE(reading.picture.has_value());
    EXPECT_EQ(reading.picture->items, std::vector<std::uint32_t>{7});
    EXPECT_EQ(reading.picture->ShownWidth(), c.shownWidth);
    EXPECT_EQ(HeifFilterGraph(*reading.picture, L"null"), L"[0:i:7]" + c.filters);
  }
}

TEST(HeifPicture, OtherFilesAreNotHeif) {
  const std::string png = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";
  // An MP4 starts with the same kind of ftyp box, so the brands in it have to decide, not the box
  // type.
  const std::string mp4 = heif::Box("ftyp", std::string("isom") + heif::Be(0, 4) + "isomavc1") + heif::Box("moov", "");
  for (const std::string& bytes : {png, mp4, std::string()}) {
    const auto reading = ReadHeifPicture(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_FALSE(reading.isHeif);
    EXPECT_FALSE(reading.picture.has_value());
  }
}

TEST(HeifPicture, AGridThatDoesNotAddUpIsRefusedInPlainWords) {
  auto missingTile = TiledPhoto(2, 2, 64, 64, 100, 100);
  // Three references are left for a grid of four places.
  missingTile.derived[0].second.pop_back();
  // Two tiles of 64 reach 128, one short of the 129 asked for.
  auto tooLarge = TiledPhoto(2, 2, 64, 64, 129, 100);
  auto descriptorOutside = TiledPhoto(2, 2, 64, 64, 100, 100);
  // The descriptor is 8 bytes long, so reading it from offset 4 would end at 12, beyond the 8
  // bytes of idat.
  descriptorOutside.locations[0].offset = 4;
  auto descriptorInFileBeyondHead = TiledPhoto(2, 2, 64, 64, 100, 100);
  // Method 0 places the descriptor in the file itself, here at 1048576, far past the bytes handed
  // to the reader.
  descriptorInFileBeyondHead.locations[0] = {1, 0, 1u << 20, 8};
  auto tilesOfTwoSizes = TiledPhoto(1, 2, 64, 64, 100, 50);
  tilesOfTwoSizes.properties.push_back(heif::Ispe(32, 64));
  // associations[1] belongs to item 3, the second tile, and index 3 is the 32x64 size pushed just
  // above.
  tilesOfTwoSizes.associations[1].second = {3};
  auto tileOfAnotherKind = TiledPhoto(1, 2, 64, 64, 100, 50);
  // items[0] is the grid, so items[2] is the second tile.
  tileOfAnotherKind.items[2].type = "jpeg";
  auto tooManyTiles = TiledPhoto(1, 2, 64, 64, 100, 50);
  // 16 x 17 is 272 tiles. Only two are referenced, yet the expected problem is the limit of 256,
  // so that check has to come before the one for missing tiles.
  tooManyTiles.idat = heif::Grid(16, 17, 100, 50);
  tooManyTiles.locations[0].length = static_cast<std::uint32_t>(tooManyTiles.idat.size());
  auto noPrimary = TiledPhoto(1, 2, 64, 64, 100, 50);
  noPrimary.primary = 99;
  auto sizeless = TiledPhoto(1, 2, 64, 64, 100, 50);
  // Without the grid type item 1 is read as a single image. Its associations are the last in the
  // list, and emptying them takes away its size.
  sizeless.items[0].type = "hvc1";
  sizeless.associations.back().second = {};

  const struct {
    const char* name;
    Photo photo;
    std::wstring problem;
  } cases[] = {
      {"missing tile", missingTile, L"the photo's tiles do not fill its grid"},
      {"larger than tiles", tooLarge, L"the photo is larger than its tiles"},
      {"descriptor outside idat", descriptorOutside, L"the layout of the photo's tiles is not readable"},
      {"descriptor beyond head", descriptorInFileBeyondHead, L"the layout of the photo's tiles is not at the start of the file"},
      {"tiles of two sizes", tilesOfTwoSizes, L"the photo's tiles are not pictures of one size"},
      {"tile of another kind", tileOfAnotherKind, L"the photo's tiles are not pictures of one size"},
      {"too many tiles", tooManyTiles, L"the photo has more than 256 tiles"},
      {"no primary item", noPrimary, L"the photo names no picture of its own"},
      {"no size", sizeless, L"the photo does not give its size"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto reading = ReadHeifPicture(c.photo.Bytes());
    EXPECT_TRUE(reading.isHeif);
    EXPECT_FALSE(reading.picture.has_value());
    EXPECT_EQ(reading.problem, c.problem);
  }
}

TEST(HeifPicture, EveryCutOfAPhotoIsReadWithinItsBytes) {
  const auto whole = TiledPhoto(2, 2, 64, 64, 100, 100, {heif::Irot(1)}).Bytes();
  for (std::size_t length = 0; length < whole.size(); ++length) {
    // Each cut is copied into a vector of its own, so the bytes behind it are not there to be read
    // by mistake.
    const auto reading = ReadHeifPicture(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(length)));
    // The mdat at the end carries no layout: only cuts inside the boxes before it lose the picture.
    if (reading.picture) {
      // A cut photo gives all four tiles or no picture, never a part of the grid.
      EXPECT_EQ(reading.picture->items.size(), 4u) << length;
    }
  }
}

}  // namespace
