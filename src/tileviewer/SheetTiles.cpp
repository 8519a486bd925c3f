/*
 * Maps sheet cells to bank tiles and moves 64-pixel tiles between the bank in use, the block
 * buffer and the editor's tile. Block copy and paste share one clipped walk over the cells, so
 * both visit the same tiles. The copies touch decoded pixels and indices only; encodeWrittenTiles
 * is the separate step that passes the written tiles on for encoding, and it must follow the
 * write.
 */
#include "tileviewer/SheetTiles.h"

#include <algorithm>

#include "engine/PixelOps.h"
#include "state/BankCoding.h"

namespace quillet {
namespace {

constexpr int kTilePixels = 64;

Color16* bankTile(EditorState& s, int tile) {
  return s.banks[s.curBank].pixels.data() + static_cast<std::ptrdiff_t>(tile) * kTilePixels;
}

std::uint8_t* bankTileIndices(EditorState& s, int tile) {
  return s.banks[s.curBank].indices.data() + static_cast<std::ptrdiff_t>(tile) * kTilePixels;
}

Color16* blockTile(EditorState& s, int i, int j) {
  // A buffer row is a full sheet row long whatever the block's width, so block tile (1, 2) is
  // buffer tile 18. Copy and paste thus agree on places.
  return s.tileBlock.data() + (i * kSheetCols + j) * kTilePixels;
}

std::uint8_t* blockTileIndices(EditorState& s, int i, int j) {
  return s.tileBlockIndices.data() + (i * kSheetCols + j) * kTilePixels;
}

// Runs f(i, j, tile) for every block tile whose cell lies inside the sheet and whose tile the
// bank in use holds.
template <class F>
void forEachBlockTile(EditorState& s, int c, int r, F f) {
  // Both buffers must have room for the largest block before f forms pointers into them; otherwise
  // the whole copy or paste does nothing.
  if (s.tileBlock.size() < static_cast<std::size_t>(kTileBlockPixels) ||
      s.tileBlockIndices.size() < static_cast<std::size_t>(kTileBlockPixels)) {
    return;
  }
  for (int i = 0; i < s.viewerBlock.height && r + i < kSheetRowsShown; ++i) {
    for (int j = 0; j < s.viewerBlock.width && c + j < kSheetCols; ++j) {
      const int tile = sheetTileAt(s, c + j, r + i);
      if (bankHoldsTile(s, s.curBank, tile)) f(i, j, tile);
    }
  }
}

}  // namespace

int sheetTileAt(const EditorState& s, int c, int r) {
  return (s.sheetScroll + r) * kSheetCols + c;
}

bool bankHoldsTile(const EditorState& s, int b, int tile) {
  if (tile < 0) return false;
  // Counted in 64 bits so that a huge tile number cannot overflow. Tile 3 needs 256 pixels.
  const std::int64_t end = (static_cast<std::int64_t>(tile) + 1) * kTilePixels;
  return end <= s.banks[b].pixelCount &&
         end <= static_cast<std::int64_t>(s.banks[b].pixels.size()) &&
         end <= static_cast<std::int64_t>(s.banks[b].indices.size());
}

void copySheetBlock(EditorState& s, int c, int r) {
  forEachBlockTile(s, c, r, [&s](int i, int j, int tile) {
    copy16(blockTile(s, i, j), bankTile(s, tile), kTilePixels, CopyPlain);
    std::copy_n(bankTileIndices(s, tile), kTilePixels, blockTileIndices(s, i, j));
  });
}

void pasteSheetBlock(EditorState& s, int c, int r) {
  forEachBlockTile(s, c, r, [&s](int i, int j, int tile) {
    copy16(bankTile(s, tile), blockTile(s, i, j), kTilePixels, CopyPlain);
    std::copy_n(blockTileIndices(s, i, j), kTilePixels, bankTileIndices(s, tile));
  });
}

void encodeWrittenTiles(EditorState& s, int c, int r) {
  // Clipped because tile numbers run on into the next row: at column 14 a block 4 wide encodes 2
  // tiles, not the first two of the row below.
  const int width = s.viewerBlock.larger() ? std::min(s.viewerBlock.width, kSheetCols - c) : 1;
  const int height = s.viewerBlock.larger() ? s.viewerBlock.height : 1;
  for (int i = 0; i < height && r + i < kSheetRowsShown; ++i) {
    encodeBankTiles(s, s.curBank, sheetTileAt(s, c, r + i), width);
  }
}

bool copyEditorToTile(EditorState& s, int tile) {
  if (!bankHoldsTile(s, s.curBank, tile)) return false;
  copy16(bankTile(s, tile), s.editPixels.data(), kTilePixels, CopyPlain);
  std::copy_n(s.editIndices.begin(), kTilePixels, bankTileIndices(s, tile));
  return true;
}

bool copyBankTile(const EditorState& s, int tile, EditTile& out) {
  if (!bankHoldsTile(s, s.curBank, tile)) return false;
  const std::size_t at = static_cast<std::size_t>(tile) * kTilePixels;
  const Bank& bank = s.banks[s.curBank];
  std::copy_n(bank.pixels.begin() + static_cast<std::ptrdiff_t>(at), kTilePixels,
              out.pixels.begin());
  std::copy_n(bank.indices.begin() + static_cast<std::ptrdiff_t>(at), kTilePixels,
              out.indices.begin());
  return true;
}

}  // namespace quillet
