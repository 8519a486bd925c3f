/*
 * Turns the framed cell into a list of bank tile numbers, reads those tiles from the bank's raw
 * bytes as colour indices, and writes indices back as raw bytes. Between reading and writing, a
 * block can be mirrored, rotated or put in its clipboard form without touching the bank. The cell
 * list and the block are both stored row by row, so entry k of one list belongs to the 64 indices
 * at k * 64 of a block read from it.
 */
#include "tileviewer/TileSelection.h"

#include <algorithm>

#include "engine/TileCodec.h"
#include "tileviewer/SheetTiles.h"

namespace quillet {
namespace {

constexpr int kGrid = 16;  // the sheet's cells a side

TileFormat formatOf(const EditorState& s) {
  return static_cast<TileFormat>(s.banks[s.curBank].format);
}

}  // namespace

SelectionCells cellsAt(const EditorState& s, int width, int height) {
  SelectionCells cells;
  const CellPos at = s.viewerCursor;
  if (at.col < 0 || at.row < 0 || at.col >= kGrid || at.row >= kGrid) return cells;
  if (!s.bankLoaded(s.curBank)) return cells;
  // The framed cell is inside the grid here, so at least one column remains: a block 4 wide at
  // column 14 becomes 2 wide.
  cells.width = std::min(width, kGrid - at.col);
  cells.height = std::min(height, kGrid - at.row);
  for (int i = 0; i < cells.height; ++i) {
    for (int j = 0; j < cells.width; ++j) {
      const int tile = sheetTileAt(s, at.col + j, at.row + i);
      // A missing tile keeps its place as -1; dropping it would shift the later cells against
      // their block tiles.
      cells.tiles.push_back(bankHoldsTile(s, s.curBank, tile) ? tile : -1);
    }
  }
  return cells;
}

SelectionCells selectionCells(const EditorState& s) {
  return cellsAt(s, s.viewerBlock.width, s.viewerBlock.height);
}

std::vector<int> heldTiles(const SelectionCells& cells) {
  std::vector<int> tiles;
  for (int t : cells.tiles) {
    if (t >= 0) tiles.push_back(t);
  }
  return tiles;
}

TileBlockIndices readBlock(const EditorState& s, const SelectionCells& cells) {
  TileBlockIndices block{cells.width, cells.height,
                         std::vector<std::uint8_t>(cells.tiles.size() * 64, 0)};
  const Bank& bank = s.banks[s.curBank];
  const TileFormat format = formatOf(s);
  const int bpt = tileFormat(format).bytesPerTile;
  for (std::size_t k = 0; k < cells.tiles.size(); ++k) {
    const int t = cells.tiles[k];
    // The raw bytes have their own length test, apart from the decoded pixels that cellsAt
    // checked. At 32 bytes a tile, tile 2 needs 96 bytes. A skipped tile keeps the zeros the block
    // was filled with.
    if (t < 0 || static_cast<std::size_t>(t + 1) * bpt > bank.tileData.size()) continue;
    decodeTileIndices(bank.tileData.data() + static_cast<std::size_t>(t) * bpt, bpt, format,
                      block.indices.data() + k * 64);
  }
  return block;
}

void writeBlock(EditorState& s, const SelectionCells& cells, const TileBlockIndices& block) {
  Bank& bank = s.banks[s.curBank];
  const TileFormat format = formatOf(s);
  const int bpt = tileFormat(format).bytesPerTile;
  for (int i = 0; i < std::min(cells.height, block.height); ++i) {
    for (int j = 0; j < std::min(cells.width, block.width); ++j) {
      // The cells and the block may differ in width, so each is indexed with its own: with cells 2
      // wide and a block 4 wide, position (1, 0) is cell 2 but block tile 4.
      const int t = cells.tiles[i * cells.width + j];
      if (t < 0 || static_cast<std::size_t>(t + 1) * bpt > bank.tileData.size()) continue;
      encodeTileIndices(block.indices.data() + (i * block.width + j) * 64, 1, format,
                        bank.tileData.data() + static_cast<std::size_t>(t) * bpt);
    }
  }
}

// Works on two levels: each tile moves to its new place in the block, and its pixels move the same
// way inside the tile. Doing only one would break a picture that spans several tiles. In a
// clockwise turn of a block 2 wide and 1 high, tile (0, 1) goes to (1, 0), and the pixel at row 0,
// column 0 of a tile goes to row 0, column 7.
TileBlockIndices turnBlock(const TileBlockIndices& block, BlockTurn turn) {
  TileBlockIndices out = block;
  const int w = block.width, h = block.height;
  if (turn == BlockTurn::RotateClockwise) std::swap(out.width, out.height);
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < w; ++j) {
      const std::uint8_t* from = block.indices.data() + (i * w + j) * 64;
      int ti = i, tj = j;  // where tile (i, j) goes
      switch (turn) {
        case BlockTurn::FlipHorizontally:
          tj = w - 1 - j;
          break;
        case BlockTurn::FlipVertically:
          ti = h - 1 - i;
          break;
        case BlockTurn::RotateClockwise:
          ti = j;
          tj = h - 1 - i;
          break;
      }
      // Uses the width of the result, which a rotation has already exchanged with the height.
      std::uint8_t* to = out.indices.data() + (ti * out.width + tj) * 64;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          int ty = y, tx = x;
          switch (turn) {
            case BlockTurn::FlipHorizontally:
              tx = 7 - x;
              break;
            case BlockTurn::FlipVertically:
              ty = 7 - y;
              break;
            case BlockTurn::RotateClockwise:
              ty = x;
              tx = 7 - y;
              break;
          }
          to[ty * 8 + tx] = from[y * 8 + x];
        }
      }
    }
  }
  return out;
}

std::vector<std::uint8_t> blockBytes(const TileBlockIndices& block, TileFormat format) {
  const int bpt = tileFormat(format).bytesPerTile;
  const std::size_t tiles = static_cast<std::size_t>(block.width) * block.height;
  std::vector<std::uint8_t> bytes{'Q',
                                  'T',
                                  'I',
                                  'L',
                                  static_cast<std::uint8_t>(format),
                                  static_cast<std::uint8_t>(block.width),
                                  static_cast<std::uint8_t>(block.height)};
  bytes.resize(7 + tiles * bpt);
  encodeTileIndices(block.indices.data(), static_cast<std::int32_t>(tiles), format,
                    bytes.data() + 7);
  return bytes;
}

TileBlockIndices parseBlockBytes(const std::uint8_t* bytes, std::size_t size) {
  if (size < 7 || !std::equal(bytes, bytes + 4, "QTIL")) return {};
  const int format = bytes[4], w = bytes[5], h = bytes[6];
  // The format is checked before it is used to look up the tile size, and the sides before they
  // size the buffer.
  if (format >= kTileFormatCount || w < 1 || h < 1 || w > kGrid || h > kGrid) return {};
  const std::size_t tiles = static_cast<std::size_t>(w) * h;
  const int bpt = tileFormat(format).bytesPerTile;
  // The length must match exactly, so cut-off or padded data is refused: 2 x 1 tiles of 32 bytes
  // need 71 bytes.
  if (size != 7 + tiles * bpt) return {};
  TileBlockIndices block{w, h, std::vector<std::uint8_t>(tiles * 64)};
  decodeTileIndices(bytes + 7, static_cast<std::int32_t>(tiles * bpt),
                    static_cast<TileFormat>(format), block.indices.data());
  return block;
}

}  // namespace quillet
