/*
 * Turns a map file into row-major entries and back, and answers per-cell questions about a layout.
 * Reading and writing share one walk over the cells, which pairs each file position with its
 * row-major index, so the two directions agree on order. Entries past heldCells are shown but not
 * written, and bytes that belong to no held entry travel in the tail. A reshape is a write
 * followed by a read, and a cell outside the held range has to go through holdCell before an edit
 * to it can be saved.
 */
#include "formats/MapLayout.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace quillet {
namespace {

constexpr std::size_t kScreenCells = kScreenSide * kScreenSide;

// Calls visit(k, at) for every cell: k its place among the file's entries, at its row-major
// index. Screens are walked one after another, each row by row.
template <typename Visit>
void forEachCellInFileOrder(const MapLayout& layout, Visit visit) {
  const std::size_t cols = static_cast<std::size_t>(layout.cols);
  const std::size_t cells = layoutCells(layout);
  if (layout.order == MapOrder::Rows) {
    for (std::size_t k = 0; k < cells; ++k) visit(k, k);
    return;
  }
  // In screen order k simply counts up while the index jumps. In a 64 x 32 map, k = 1057 is the
  // second screen's row 1, column 1: rowStart is 1 * 64 + 32 = 96, so the index is 97. The walk
  // stays inside the map only if both sides are multiples of 32, which checkLayout demands.
  std::size_t k = 0;
  for (std::size_t top = 0; top < static_cast<std::size_t>(layout.rows); top += kScreenSide) {
    for (std::size_t left = 0; left < cols; left += kScreenSide) {
      for (std::size_t y = 0; y < kScreenSide; ++y) {
        const std::size_t rowStart = (top + y) * cols + left;
        for (std::size_t x = 0; x < kScreenSide; ++x) visit(k++, rowStart + x);
      }
    }
  }
}

}  // namespace

int largestTileNumber(const MapLayout& layout) {
  return layout.entryBytes == 1 ? 0xFF : kTileMask;
}

ShapeResult checkLayout(const MapLayout& layout) {
  // Both sides are bounded before they are multiplied, so the product stays at or below 65536 and
  // cannot overflow an int.
  if (layout.cols < 1 || layout.rows < 1 || layout.cols > kLayoutMaxCols ||
      layout.rows > kLayoutMaxRows || layout.cols * layout.rows > kLayoutMaxCells) {
    return ShapeResult::SizeOutOfRange;
  }
  if (layout.entryBytes != 1 && layout.entryBytes != 2) return ShapeResult::BadEntryBytes;
  if (layout.order != MapOrder::Rows &&
      (layout.order != MapOrder::Screens || layout.cols % kScreenSide != 0 ||
       layout.rows % kScreenSide != 0)) {
    return ShapeResult::ScreensNotWhole;
  }
  // This comes after the entryBytes check because the largest tile number depends on the entry
  // width.
  if (layout.tileBase < 0 || layout.tileBase > largestTileNumber(layout)) {
    return ShapeResult::TileBaseOutOfRange;
  }
  return ShapeResult::Ok;
}

std::size_t layoutCells(const MapLayout& layout) {
  return static_cast<std::size_t>(layout.cols) * static_cast<std::size_t>(layout.rows);
}

std::size_t layoutBytes(const MapLayout& layout) {
  return layoutCells(layout) * static_cast<std::size_t>(layout.entryBytes);
}

std::size_t fileIndexOf(const MapLayout& layout, int c, int r) {
  const std::size_t col = static_cast<std::size_t>(c), row = static_cast<std::size_t>(r);
  if (layout.order == MapOrder::Rows) return row * static_cast<std::size_t>(layout.cols) + col;
  const std::size_t screensAcross = static_cast<std::size_t>(layout.cols) / kScreenSide;
  // The inverse of the screen walk: whole screens before this one, then whole rows inside it, then
  // the column. Cell (33, 1) of a 64 x 32 map gives 1 * 1024 + 1 * 32 + 1 = 1057.
  const std::size_t screen = row / kScreenSide * screensAcross + col / kScreenSide;
  return screen * kScreenCells + row % kScreenSide * kScreenSide + col % kScreenSide;
}

ShapeResult readShapedMap(const std::vector<std::uint8_t>& file, const MapLayout& layout,
                          ShapedMap& map) {
  if (const ShapeResult check = checkLayout(layout); check != ShapeResult::Ok) return check;
  const std::size_t cells = layoutCells(layout);
  const std::size_t width = static_cast<std::size_t>(layout.entryBytes);
  // The division rounds down, so an entry cut off by the end of the file does not count as held.
  const std::size_t held = std::min(cells, file.size() / width);

  ShapedMap read;
  read.layout = layout;
  read.entries.assign(cells, 0);
  read.heldCells = held;
  const std::uint8_t* bytes = file.data();
  forEachCellInFileOrder(layout, [&](std::size_t k, std::size_t at) {
    if (k < held) {
      read.entries[at] =
          width == 1 ? bytes[k] : static_cast<MapEntry>(bytes[2 * k] | bytes[2 * k + 1] << 8);
    } else if (k == held && held * width < file.size()) {
      read.entries[at] = bytes[held * width];  // the low byte of an entry the file ends in
    }
  });
  read.tail.assign(file.begin() + static_cast<std::ptrdiff_t>(held * width), file.end());
  // The result is built apart and moved in last, so a failed check leaves the caller's map alone.
  map = std::move(read);
  return ShapeResult::Ok;
}

ShapeResult shapedMapBytes(const ShapedMap& map, std::vector<std::uint8_t>& bytes) {
  const std::size_t width = map.layout.entryBytes == 1 ? 1 : 2;
  const std::size_t held = std::min(map.heldCells, map.entries.size());
  std::vector<std::uint8_t> out(held * width);
  bool fits = true;
  forEachCellInFileOrder(map.layout, [&](std::size_t k, std::size_t at) {
    // Cells that are not held are skipped before the width test, so a wide entry among them does
    // not cause EntryTooWide.
    if (k >= held || at >= map.entries.size()) return;
    const MapEntry e = map.entries[at];
    if (width == 1) {
      fits = fits && e <= 0xFF;
      out[k] = static_cast<std::uint8_t>(e);
    } else {
      out[2 * k] = static_cast<std::uint8_t>(e & 0xFF);
      out[2 * k + 1] = static_cast<std::uint8_t>(e >> 8);
    }
  });
  if (!fits) return ShapeResult::EntryTooWide;
  out.insert(out.end(), map.tail.begin(), map.tail.end());
  bytes = std::move(out);
  return ShapeResult::Ok;
}

ShapeResult reshapeMap(ShapedMap& map, const MapLayout& next) {
  // The new layout is checked first, before the map is turned into bytes.
  if (const ShapeResult check = checkLayout(next); check != ShapeResult::Ok) return check;
  std::vector<std::uint8_t> bytes;
  if (const ShapeResult written = shapedMapBytes(map, bytes); written != ShapeResult::Ok) {
    return written;
  }
  // The bytes are a separate copy, so the map can be replaced while they are read.
  return readShapedMap(bytes, next, map);
}

bool cellHeld(const ShapedMap& map, int c, int r) {
  if (c < 0 || r < 0 || c >= map.layout.cols || r >= map.layout.rows) return false;
  return fileIndexOf(map.layout, c, r) < map.heldCells;
}

void holdCell(ShapedMap& map, int c, int r) {
  if (c < 0 || r < 0 || c >= map.layout.cols || r >= map.layout.rows) return;
  const std::size_t k = fileIndexOf(map.layout, c, r);
  if (k < map.heldCells) return;
  // A map with unheld cells has at most one tail byte when read, the start of the next entry. With
  // 2 entries held, holding position 3 covers 4 bytes, so the erase is capped at the tail's size.
  // That byte is already in its cell's entry; leaving it in the tail would write it twice.
  const std::size_t covered =
      (k + 1 - map.heldCells) * static_cast<std::size_t>(map.layout.entryBytes == 1 ? 1 : 2);
  map.tail.erase(map.tail.begin(), map.tail.begin() + static_cast<std::ptrdiff_t>(
                                                          std::min(covered, map.tail.size())));
  map.heldCells = k + 1;
}

std::vector<std::uint8_t> heldCellMask(const ShapedMap& map) {
  const std::size_t cells = std::min(layoutCells(map.layout), map.entries.size());
  if (map.heldCells >= cells) return {};
  std::vector<std::uint8_t> mask(cells, 0);
  forEachCellInFileOrder(map.layout, [&](std::size_t k, std::size_t at) {
    if (at < cells) mask[at] = k < map.heldCells ? 1 : 0;
  });
  return mask;
}

int bankTileOf(const MapLayout& layout, MapEntry entry) {
  // With tileBase 256, entry number 261 names bank tile 5, and number 255 gives -1.
  const int number = entry & (layout.entryBytes == 1 ? 0xFF : kTileMask);
  return number < layout.tileBase ? -1 : number - layout.tileBase;
}

std::int32_t placedEntry(const MapLayout& layout, int bankTile, MapEntry attributes) {
  if (bankTile < 0) return -1;
  // The sum is made in 64 bits so that a large bankTile cannot overflow before the range test.
  // With base 256 and 2-byte entries, bank tile 767 becomes 1023 and fits; 768 is refused.
  const std::int64_t number = std::int64_t{bankTile} + layout.tileBase;
  if (number > largestTileNumber(layout)) return -1;
  if (layout.entryBytes == 1) return static_cast<std::int32_t>(number);
  // The mask keeps stray low bits of the attributes from altering the tile number.
  return static_cast<std::int32_t>(number | (attributes & kAttrMask));
}

void drawAsShaped(TileSource& source, const ShapedMap& map,
                  const std::vector<std::uint8_t>& heldMask) {
  source.tileBase = map.layout.tileBase;
  source.backgroundPastTiles = map.layout.entryBytes == 1;
  // A null pointer stands for a map whose cells are all held, matching the empty mask from
  // heldCellMask.
  source.heldCells = heldMask.empty() ? nullptr : heldMask.data();
  source.heldCellCount = heldMask.size();
}

}  // namespace quillet
