/*
 * Reads NES nametable files into one row-major grid of map cells and packs such a grid back into
 * file bytes. A palette is stored once per 2 x 2 tiles but repeated in each of their cells, so
 * edits go through setAreaPalette to keep the four alike. The record from the open carries what
 * the cells cannot: the grid, whether attributes were present, and the off-screen bits. A save
 * needs that record together with the cells.
 */
#include "formats/NesNametable.h"

#include <algorithm>

#include "core/MapLimits.h"

namespace quillet {
namespace {

constexpr int kAttributeCols = 8;           // attribute bytes to a row
constexpr int kLastAttributeRow = 56;       // the first byte of the half-visible last row
constexpr std::uint8_t kHiddenMask = 0xF0;  // its bits for tile rows 30-31

// The map cell of tile (c, r) of nametable n.
std::size_t cellIndex(const NametableGrid& grid, int n, int c, int r) {
  // In a 2 x 2 grid, tile (0, 0) of nametable 3 lands at column 32, row 30, which is index 30 * 64
  // + 32 = 1952.
  const int col = (n % grid.across) * kNametableCols + c;
  const int row = (n / grid.across) * kNametableRows + r;
  return static_cast<std::size_t>(row) * grid.cols() + col;
}

// The quadrant (0-3) of tile (c, r) within its attribute byte.
int quadrantOf(int c, int r) {
  // Bit 1 of the column picks left or right and bit 1 of the row top or bottom. Tile (6, 5) is in
  // quadrant 1, top-right.
  return (c >> 1 & 1) | (r >> 1 & 1) << 1;
}

}  // namespace

NametableGrid nametableGrid(int count, NametableLayout layout) {
  if (count <= 1) return {1, 1};
  switch (layout) {
    case NametableLayout::Stacked:
      return {1, count};
    case NametableLayout::TwoByTwo:
      if (count == 4) return {2, 2};
      // Two nametables asked for two by two fall through to the side-by-side grid.
      break;
    case NametableLayout::SideBySide:
      break;
  }
  return {count, 1};
}

bool nametableLayoutFitsMap(int count, NametableLayout layout) {
  const NametableGrid grid = nametableGrid(count, layout);
  return mapSizeFits(grid.cols(), grid.rows());
}

NametableChoices nametableChoicesOf(const NametableRecord& record) {
  // The layout is derived from the grid, not remembered. Two nametables opened as TwoByTwo
  // therefore come back as SideBySide, which builds the same grid.
  NametableChoices choices{record.count, NametableLayout::SideBySide, record.table};
  if (record.grid.across == 1 && record.grid.down > 1) choices.layout = NametableLayout::Stacked;
  if (record.grid.across > 1 && record.grid.down > 1) choices.layout = NametableLayout::TwoByTwo;
  return choices;
}

NametableOpen openNametable(std::span<const std::uint8_t> bytes, NametableLayout layout,
                            PatternTable table) {
  NametableOpen open;
  open.length = bytes.size();
  const auto* known =
      std::find(kNametableFileLengths.begin(), kNametableFileLengths.end(), bytes.size());
  if (known == kNametableFileLengths.end()) return open;

  NametableRecord& record = open.record;
  record.attributes = bytes.size() != kNametableTileBytes;
  // Only the 960-byte length lacks attributes; the others are whole multiples of 1024, so 2048
  // gives 2.
  record.count = record.attributes ? static_cast<int>(bytes.size() / kNametableBytes) : 1;
  record.grid = nametableGrid(record.count, layout);
  record.table = table;
  record.hiddenBits.assign(record.count, {});
  open.cells.assign(static_cast<std::size_t>(record.grid.cols()) * record.grid.rows(), 0);

  for (int n = 0; n < record.count; ++n) {
    const std::uint8_t* tiles = bytes.data() + n * kNametableBytes;
    const std::uint8_t* attributes = record.attributes ? tiles + kNametableTileBytes : nullptr;
    for (int r = 0; r < kNametableRows; ++r) {
      for (int c = 0; c < kNametableCols; ++c) {
        int palette = 0;
        if (attributes != nullptr) {
          const std::uint8_t a = attributes[(r >> 2) * kAttributeCols + (c >> 2)];
          // Each quadrant has two bits, lowest first: byte 0xE4 gives palettes 0, 1, 2 and 3 for
          // quadrants 0 to 3.
          palette = a >> (2 * quadrantOf(c, r)) & 3;
        }
        open.cells[cellIndex(record.grid, n, c, r)] =
            nametableEntry(tiles[r * kNametableCols + c], palette, table);
      }
    }
    if (attributes != nullptr) {
      for (int k = 0; k < kAttributeCols; ++k) {
        // Rows 28 and 29 use only quadrants 0 and 1 of these bytes, so bits 4-7 reach no cell and
        // would be lost on a save if not kept here.
        record.hiddenBits[n][k] = attributes[kLastAttributeRow + k] & kHiddenMask;
      }
    }
  }
  open.status = NametableStatus::Ok;
  return open;
}

std::vector<std::uint8_t> nametableSaveBytes(const NametableRecord& record,
                                             std::span<const MapEntry> cells) {
  const NametableGrid& grid = record.grid;
  const std::size_t cellCount = static_cast<std::size_t>(grid.cols()) * grid.rows();
  // The loops below index by these sizes without further checks, so a record that disagrees with
  // its grid or its cells gives an empty result.
  if (record.count < 1 || record.count > grid.across * grid.down || cells.size() < cellCount ||
      record.hiddenBits.size() < static_cast<std::size_t>(record.count)) {
    return {};
  }
  const bool attributes =
      record.attributes || std::any_of(cells.begin(), cells.begin() + cellCount,
                                       [](MapEntry e) { return (e & kPaletteMask) != 0; });
  const std::size_t each = attributes ? kNametableBytes : kNametableTileBytes;
  std::vector<std::uint8_t> out(each * record.count, 0);

  for (int n = 0; n < record.count; ++n) {
    std::uint8_t* tiles = out.data() + n * each;
    for (int r = 0; r < kNametableRows; ++r) {
      for (int c = 0; c < kNametableCols; ++c) {
        tiles[r * kNametableCols + c] =
            static_cast<std::uint8_t>(cells[cellIndex(grid, n, c, r)] & 0xFF);
      }
    }
    if (!attributes) continue;
    std::uint8_t* table = tiles + kNametableTileBytes;
    for (int k = 0; k < static_cast<int>(kAttributeTableBytes); ++k) {
      const int c0 = (k % kAttributeCols) * 4, r0 = (k / kAttributeCols) * 4;
      // The byte starts from the kept bits and the palettes are combined into it with OR. For a
      // file read without attributes those bits are zero.
      std::uint8_t a = k >= kLastAttributeRow ? record.hiddenBits[n][k - kLastAttributeRow] : 0;
      for (int q = 0; q < 4; ++q) {
        const int r = r0 + (q >> 1) * 2;
        // For byte 56, r0 is 28, so quadrants 2 and 3 start at row 30, past the last row.
        if (r >= kNametableRows) continue;  // off screen: the kept bits stand
        const int c = c0 + (q & 1) * 2;
        // The top-left cell speaks for its area; differing palettes in the other three cells are
        // not written.
        const int palette = (cells[cellIndex(grid, n, c, r)] & kPaletteMask) >> kPaletteShift;
        a = static_cast<std::uint8_t>(a | (palette & 3) << (2 * q));
      }
      table[k] = a;
    }
  }
  return out;
}

std::array<CellPos, 4> attributeAreaCells(CellPos cell) {
  const CellPos o = attributeAreaOrigin(cell);
  return {{{o.col, o.row}, {o.col + 1, o.row}, {o.col, o.row + 1}, {o.col + 1, o.row + 1}}};
}

bool setAreaPalette(std::span<MapEntry> cells, int cols, int rows, CellPos cell, int palette) {
  bool changed = false;
  for (const CellPos p : attributeAreaCells(cell)) {
    // Coordinates are tested one by one, since a column past the edge would otherwise index into
    // the next row.
    if (p.col < 0 || p.row < 0 || p.col >= cols || p.row >= rows) continue;
    const std::size_t i = static_cast<std::size_t>(p.row) * cols + p.col;
    if (i >= cells.size()) continue;
    const auto e =
        static_cast<MapEntry>((cells[i] & ~kPaletteMask) | (palette & 3) << kPaletteShift);
    // The comparison has to come before the store, or no change would be seen.
    changed = changed || e != cells[i];
    cells[i] = e;
  }
  return changed;
}

AttributeSpot attributeSpot(const NametableGrid& grid, CellPos cell) {
  // A cell outside the grid is moved to the nearest edge cell, which keeps the divisions and
  // remainders below non-negative.
  const int col = std::clamp(cell.col, 0, grid.cols() - 1);
  const int row = std::clamp(cell.row, 0, grid.rows() - 1);
  const int c = col % kNametableCols, r = row % kNametableRows;
  AttributeSpot spot;
  spot.nametable = (row / kNametableRows) * grid.across + col / kNametableCols;
  spot.byteIndex = (r >> 2) * kAttributeCols + (c >> 2);
  // The offset counts 1024 bytes per nametable even if the file has tiles alone. Cell (38, 35) of
  // a 2 x 2 grid is tile (6, 5) of nametable 3: byte 9, offset 3072 + 960 + 9 = 4041, quadrant 1.
  spot.fileOffset = spot.nametable * kNametableBytes + kNametableTileBytes + spot.byteIndex;
  spot.quadrant = quadrantOf(c, r);
  return spot;
}

}  // namespace quillet
