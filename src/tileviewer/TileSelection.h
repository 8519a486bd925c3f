#pragma once
// Tiles by selection in the Tile Viewer: the block of cells at the framed cell (viewerCursor,
// viewerBlock) as colour indices, turned, flipped, cleared and written back as raw bytes of the
// bank's format, and the clipboard's form of such a block. Cells outside the sheet's 16 x 16
// grid and tiles the bank does not hold are never read or written.
#include <cstdint>
#include <vector>

#include "core/EditorState.h"

namespace quillet {

// A block of tiles as their colour indices, 64 a tile, block row after block row.
struct TileBlockIndices {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;
  bool empty() const { return width <= 0 || height <= 0; }
};

// The bank tiles of the selection of the bank in use, block row after block row; -1 for a
// cell whose tile the bank does not hold. Empty when no cell is framed; the block is clipped
// at the sheet's right and bottom edges.
struct SelectionCells {
  int width = 0;
  int height = 0;
  std::vector<int> tiles;
};
SelectionCells selectionCells(const EditorState& s);
// The cells of a `width` x `height` block at the framed cell, clipped the same way.
SelectionCells cellsAt(const EditorState& s, int width, int height);

// The tiles' indices; tiles the bank does not hold read as index 0.
TileBlockIndices readBlock(const EditorState& s, const SelectionCells& cells);
// Writes block tile (i, j) into cell (i, j) of `cells` as raw bytes of the bank in use, for the
// cells the block and the bank both have.
void writeBlock(EditorState& s, const SelectionCells& cells, const TileBlockIndices& block);
// The held tile numbers of `cells`.
std::vector<int> heldTiles(const SelectionCells& cells);

enum class BlockTurn { FlipHorizontally, FlipVertically, RotateClockwise };
// The block as a picture mirrored or turned a quarter clockwise (width and height change places).
TileBlockIndices turnBlock(const TileBlockIndices& block, BlockTurn turn);

// The clipboard's raw form: "QTIL", the format, width and height (one byte each), then the
// tiles' raw bytes in that format. Parsing gives the indices, or an empty block for bytes
// that are not such a block.
std::vector<std::uint8_t> blockBytes(const TileBlockIndices& block, TileFormat format);
TileBlockIndices parseBlockBytes(const std::uint8_t* bytes, std::size_t size);

}  // namespace quillet
