#pragma once
// A screen picture turned into what the editor holds: tiles as colour indices, a tile map with
// palette numbers and flips, and a palette.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/Types.h"

namespace quillet {

// The largest map the result may have.
struct MapLimits {
  int maxCols = 0;
  int maxRows = 0;
  int maxCells = 0;  // cols * rows
};

constexpr int kMaxConvertedTiles = 1024;  // what the tile number of a map entry can address
constexpr int kMaxMode7Tiles = 256;       // what a Mode 7 map's 1-byte tile number can address

// The most distinct tiles a picture converted for `format` may have.
constexpr int maxConvertedTiles(TileFormat format) {
  return format == SnesMode7 ? kMaxMode7Tiles : kMaxConvertedTiles;
}
constexpr int kMaxSubpalettes = 8;  // what its palette number can address

enum class ConversionRefusal {
  None,
  SubpalettesPastLast,    // count: paletteBase + maxSubpalettes; limit: kMaxSubpalettes
  EmptyPicture,           // width or height 0, or pixels not holding width * height colours
  SizeNotMultipleOf8,     // width or height
  TooManyColumns,         // count: columns of cells, limit: maxCols
  TooManyRows,            // count: rows of cells, limit: maxRows
  TooManyCells,           // count: cells, limit: maxCells
  CellHasTooManyColours,  // cell: the first such cell; count: its colours with colour 0; limit
  TooManyColours,         // count: distinct colours of the picture; limit: 256
  TooManySubpalettes,     // count: the subpalettes the packing needed; limit: maxSubpalettes
  TooManyTiles,           // count: distinct new tiles; limit: what the numbers from base reach
};

struct ConversionError {
  ConversionRefusal kind = ConversionRefusal::None;
  CellPos cell;  // CellHasTooManyColours only
  int count = 0;
  int limit = 0;
  int base = 0;  // TooManyTiles: the tile base the new tiles are numbered from
};

struct ConvertedPicture {
  int cols = 0;
  int rows = 0;
  // The picture's new tiles, numbered from tileBase: 64 colour indices per tile, row-major. The
  // first is the blank tile (all index 0), unless a reused bank tile is blank.
  std::vector<std::uint8_t> tiles;
  int tileBase = 0;
  // cols * rows entries, row-major: tile number, palette number, X and Y flip; priority clear.
  std::vector<MapEntry> map;
  // Entry 0 and the first entry of every subpalette hold colour 0 (the top-left pixel's colour).
  // Subpalette p lies at p * paletteStep .. p * paletteStep + paletteStep - 1; subpalette 0 is
  // the largest, so every index a tile uses names a distinct colour of subpalette 0 and the map
  // draws the same whether a cell's colours are looked up by index or found again by colour.
  // SNES 8-bitplane and Mode 7 have the one table of up to 256 colours in its first entries.
  // Entries no subpalette uses hold colour 0. With a palette base P the subpalettes are P and
  // on (palette numbers and entries alike), and subpalette P is the one filled as above.
  std::array<Color16, 256> palette{};
  int paletteBase = 0;
  int subpaletteCount = 0;

  int tileCount() const { return static_cast<int>(tiles.size() / 64); }
};

// The ways of giving each subpalette's colours their indices that a conversion tries, keeping the
// one with the fewest tiles (then the fewest subpalettes, then the first of this order). Each
// wins on some pictures: sharing by shape on cells of one shape in colours of no common order,
// the hue order where subpalettes repeat one ramp of hues, the first-use order where cells of
// one subpalette repeat their colours' order of appearance.
enum ConversionStrategy : unsigned {
  kShapeSharing = 1,   // chooseSharedSlots: cells of one shape get the same indices
  kHueOrder = 2,       // each subpalette by hue, then lightness; also with the cells' largest
                       // colour sets apart, a subpalette each, where there is room for them all
  kFirstUseOrder = 4,  // each subpalette in the order its colours first appear
  kAllStrategies = 7,
};

// Choices of the user for a conversion.
struct ConversionOptions {
  int maxSubpalettes = kMaxSubpalettes;  // 1..8: how many subpalettes the picture may use
  bool flips = true;                     // flipped tiles count as the same (SNES 2/4/8-bitplane)
  // The picture's tiles are numbered from tileBase on: tiles 0..tileBase-1 are the bank's.
  int tileBase = 0;
  // The first subpalette the picture uses (0..7; not for the one table of 8-bitplane, Mode 7).
  int paletteBase = 0;
  // Bank tiles (64 colour indices each, numbered from 0) that a cell equal to one of them, under
  // the flips allowed, uses instead of a new tile; empty for none.
  std::span<const std::uint8_t> reusableTiles;
  unsigned strategies = kAllStrategies;  // ConversionStrategy bits; 0 counts as all
};

struct PictureConversion {
  ConversionError error;  // kind None on success
  ConvertedPicture picture;
  bool ok() const { return error.kind == ConversionRefusal::None; }
};

// Converts a width x height picture (row-major, `pixels` holding width * height colours already
// reduced to Color16) for `format`. The top-left pixel's colour becomes colour 0. Transparency
// is the caller's: it gives fully transparent pixels the colour it gives the top-left pixel, so
// they come out as colour 0 (and when the top-left pixel is itself transparent it picks one
// colour, black say, for all of them). Cells are 8 x 8 pixels, read left to right, top to
// bottom; the first refusal met in the order of ConversionRefusal is returned, nothing else.
//
// Tiles are deduplicated on their indices, the flipped forms included for SNES 2-, 4- and
// 8-bitplane (an entry then carries the flip bits that give its cell from the stored tile).
// Every cell's colours lie in one subpalette, and the subpalettes are as few as
// packSubpalettes finds (the sharing by shape may open spare ones up to maxSubpalettes). Each of
// options.strategies gives the colours their indices; the result with the fewest tiles is kept.
// Refused with TooManyTiles when tileBase and the new tiles pass what the format's numbers reach.
PictureConversion convertPicture(int width, int height, std::span<const Color16> pixels,
                                 TileFormat format, const MapLimits& limits,
                                 const ConversionOptions& options = {});

// One picture of a set converted together: width x height colours, row-major.
struct PictureToConvert {
  int width = 0;
  int height = 0;
  std::span<const Color16> pixels;
};

// One picture's map in a shared conversion: cols * rows entries, row-major.
struct PictureMap {
  int cols = 0;
  int rows = 0;
  std::vector<MapEntry> map;
};

struct PictureSetConversion {
  ConversionError error;  // kind None on success; a cell is counted inside errorPicture
  int errorPicture = -1;  // the picture the refusal is about; -1 for refusals of the whole set
  // The tiles, palette and counts all pictures share (its cols, rows and map empty).
  ConvertedPicture shared;
  std::vector<PictureMap> maps;  // one per picture, in their order
  bool ok() const { return error.kind == ConversionRefusal::None; }
};

// Converts several pictures into one tile set and one palette, as a game's screens share their
// graphics: every picture is checked against `limits` alone, and a cell of any picture equal to
// a tile of another, under the flips allowed, uses it. The first picture's top-left pixel gives
// colour 0 for all. One picture converts exactly as convertPicture does.
PictureSetConversion convertPictures(std::span<const PictureToConvert> pictures, TileFormat format,
                                     const MapLimits& limits,
                                     const ConversionOptions& options = {});

}  // namespace quillet
