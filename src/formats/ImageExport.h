#pragma once
// The pictures that the PNG export writes, assembled without Qt: the map area in true colour
// and the tile sheet as colour indices.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Types.h"
#include "engine/PixelOps.h"

namespace quillet {

struct EditorState;
struct TileMap;
struct TileSource;

// The top-left width x height pixels of a picture whose rows are `stride` apart, as rows of
// 3 bytes (red, green, blue) per pixel.
std::vector<std::uint8_t> rgbArea(const Color16* picture, int stride, int width, int height);

// A true-colour picture: rows of 3 bytes (red, green, blue) per pixel, width * 3 bytes apart.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  bool empty() const { return rgb.empty(); }
};

// Every cell of `map`, cols x 8 by rows x 8 pixels on the map background, drawn from `source`
// as the map view draws its cells (renderTileMap). Empty for a map of no cells, of more than a
// map layout's 16384 (formats/MapLayout.h), with fewer entries than cells, or when memory runs
// out.
RgbPicture mapRgbPicture(const TileMap& map, const TileSource& source);

// Each pixel as a scale x scale block (scale 1 gives the picture as it is).
RgbPicture scaledPicture(RgbPicture picture, int scale);

// Every tile of a bank as colour indices, 16 tiles to a row of 8-pixel-high tile rows:
// ceil(tiles / 16) rows, where tiles counts a partial last tile as the codec does. Cells past
// the last tile hold index 0.
struct IndexedSheet {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // row-major, width per row
};
// `tileData` of `dataSize` bytes holds the bank's `bankBytes`; only whole tiles inside
// dataSize are read.
IndexedSheet sheetIndices(const std::uint8_t* tileData, std::size_t dataSize,
                          std::int32_t bankBytes, TileFormat format);

// The sheet of bank b of the state: its tileData, bankBytes and format.
IndexedSheet bankSheet(const EditorState& state, int b);

}  // namespace quillet
