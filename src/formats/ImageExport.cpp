/*
 * Builds pictures in memory from a bank's tiles or a map's cells. bankSheet hands a bank to
 * sheetIndices, which keeps colour indices; mapRgbPicture renders a map in 16-bit colour and
 * widens it through rgbArea, and scaledPicture can enlarge the result. Where no picture can be
 * made, the result is empty, which callers must check for.
 */
#include "formats/ImageExport.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/EditorState.h"
#include "engine/Renderer.h"
#include "engine/TileCodec.h"
#include "formats/MapLayout.h"

namespace quillet {

std::vector<std::uint8_t> rgbArea(const Color16* picture, int stride, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  std::uint8_t* out = rgb.data();
  for (int y = 0; y < height; ++y) {
    const Color16* row = picture + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x, out += 3) {
      const Rgb888 c = expandRgb565(row[x]);
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
    }
  }
  return rgb;
}

IndexedSheet sheetIndices(const std::uint8_t* tileData, std::size_t dataSize,
                          std::int32_t bankBytes, TileFormat format) {
  IndexedSheet sheet;
  // The format is checked before it is looked up, since the lookup's bytesPerTile is the divisor
  // below.
  if (format >= kTileFormatCount || bankBytes <= 0 || tileData == nullptr) return sheet;
  const int bytes = tileFormat(format).bytesPerTile;
  const std::size_t wholeTiles = dataSize / bytes;
  // Rounds the bank up to count a partial last tile, then limits that to the whole tiles present.
  // At 32 bytes a tile, a bank of 100 bytes counts as 4 tiles, but with dataSize 100 only 3 are
  // decoded.
  const std::size_t tiles =
      std::min<std::size_t>((static_cast<std::size_t>(bankBytes) + bytes - 1) / bytes, wholeTiles);
  if (tiles == 0) return sheet;

  std::vector<std::uint8_t> tileIndices(tiles * 64);
  decodeTileIndices(tileData, static_cast<std::int32_t>(tiles * bytes), format, tileIndices.data());

  constexpr int kTilesPerRow = 16;
  const std::size_t rows = (tiles + kTilesPerRow - 1) / kTilesPerRow;
  sheet.width = kTilesPerRow * 8;
  sheet.height = static_cast<int>(rows * 8);
  sheet.indices.assign(static_cast<std::size_t>(sheet.width) * sheet.height, 0);
  for (std::size_t t = 0; t < tiles; ++t) {
    const std::size_t x0 = (t % kTilesPerRow) * 8;
    const std::size_t y0 = (t / kTilesPerRow) * 8;
    for (int y = 0; y < 8; ++y) {
      // Decoded tiles lie one after another, 64 indices each, so each 8-pixel row is copied to its
      // own place in the sheet. Tile 17 has x0 = 8 and y0 = 8.
      std::memcpy(sheet.indices.data() + (y0 + y) * sheet.width + x0,
                  tileIndices.data() + t * 64 + y * 8, 8);
    }
  }
  return sheet;
}

IndexedSheet bankSheet(const EditorState& state, int b) {
  const TileMap& bank = state.banks[b];
  return sheetIndices(bank.tileData.data(), bank.tileData.size(), state.banks[b].bytes,
                      static_cast<TileFormat>(bank.format));
}

RgbPicture mapRgbPicture(const TileMap& map, const TileSource& source) {
  const int width = map.cols * 8;
  const int height = map.rows * 8;
  const std::size_t cells = static_cast<std::size_t>(map.cols) * map.rows;
  // Checked before anything is allocated: the cell limit keeps the picture to 16384 x 64 pixels,
  // and the entry count keeps the renderer within map.entries.
  if (cells == 0 || cells > static_cast<std::size_t>(kLayoutMaxCells) ||
      map.entries.size() < cells) {
    return {};
  }
  try {
    // The whole map, also where the view is scrolled away, drawn as the view draws its cells.
    std::vector<Color16> picture(static_cast<std::size_t>(width) * height, kMapBackground);
    renderTileMap(picture.data(), map, width, MapMode, source);
    return {width, height, rgbArea(picture.data(), width, width, height)};
  } catch (const std::bad_alloc&) {
    return {};
  }
}

// A scale below 1 also returns the picture unchanged, and so does an empty picture, so a failed
// mapRgbPicture passes through as empty.
RgbPicture scaledPicture(RgbPicture picture, int scale) {
  if (scale <= 1 || picture.empty()) return picture;
  try {
    RgbPicture big{picture.width * scale, picture.height * scale, {}};
    const std::size_t rowBytes = static_cast<std::size_t>(big.width) * 3;
    big.rgb.resize(rowBytes * static_cast<std::size_t>(big.height));
    std::uint8_t* out = big.rgb.data();
    for (int y = 0; y < picture.height; ++y) {
      const std::uint8_t* in = picture.rgb.data() + static_cast<std::size_t>(y) * picture.width * 3;
      // Marks the start of the block's first output row, which is built pixel by pixel and then
      // copied whole. At scale 2, the row A B becomes A A B B, copied once more below.
      std::uint8_t* first = out;
      for (int x = 0; x < picture.width; ++x, in += 3) {
        for (int k = 0; k < scale; ++k, out += 3) std::memcpy(out, in, 3);
      }
      // The other rows of the block repeat the first.
      for (int k = 1; k < scale; ++k, out += rowBytes) std::memcpy(out, first, rowBytes);
    }
    return big;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace quillet
