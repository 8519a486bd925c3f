#pragma once
// NES nametable files: 960 tile bytes (32 x 30, row-major) and a 64-byte attribute table, one or
// several nametables to a file, read into map cells and written back byte for byte.
//
// A cell is a MapEntry: tile bits 0-9 = the tile byte + 256 when the nametable names the
// pattern table at $1000 (so tiles 0-255 or 256-511 of the bank), palette bits 10-12 = the
// palette (0-3) of the cell's 16 x 16-pixel area; the flip and priority bits stay clear (NES
// backgrounds have none). Attribute byte k covers tile columns 4 (k mod 8) .. + 3 and rows
// 4 (k div 8) .. + 3, its bits 0-1 the top-left 2 x 2 tiles, 2-3 top-right, 4-5 bottom-left,
// 6-7 bottom-right. The last row of attribute bytes covers rows 28-29 only: its bits 4-7 name
// areas off screen, so no cell holds them; they are kept as read and written back as they were.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/Types.h"

namespace quillet {

constexpr int kNametableCols = 32;
constexpr int kNametableRows = 30;
constexpr std::size_t kNametableTileBytes = 960;
constexpr std::size_t kAttributeTableBytes = 64;
constexpr std::size_t kNametableBytes = kNametableTileBytes + kAttributeTableBytes;
// The file lengths a nametable file may have: tiles alone, one, two or four nametables.
constexpr std::array<std::size_t, 4> kNametableFileLengths = {960, 1024, 2048, 4096};

// Which 256 tiles of the bank the tile bytes name: the pattern table at PPU $0000 or $1000.
enum class PatternTable : std::uint8_t { Low = 0, High = 1 };  // $0000, $1000

// How the nametables of a file of two or four lie on the map. Files hold them in this order:
// side by side left to right, stacked top to bottom, two by two as the console's $2000, $2400,
// $2800, $2C00 (top-left, top-right, bottom-left, bottom-right). Two nametables laid two by two
// lie side by side. One nametable lies alone whatever the layout.
enum class NametableLayout : std::uint8_t { SideBySide, Stacked, TwoByTwo };

// What the open of a nametable file was told: for a file of `count` nametables, how they lie
// (for two or four) and which pattern table the tile bytes name.
struct NametableChoices {
  int count = 1;
  NametableLayout layout = NametableLayout::SideBySide;
  PatternTable table = PatternTable::Low;
  bool operator==(const NametableChoices&) const = default;
};

struct NametableGrid {
  int across = 1;  // nametables in a row
  int down = 1;    // nametables in a column
  int cols() const { return across * kNametableCols; }
  int rows() const { return down * kNametableRows; }
};
NametableGrid nametableGrid(int count, NametableLayout layout);

// True when `count` nametables in `layout` fit the editor's map (MapLimits.h): four side by
// side (128 columns) do not.
bool nametableLayoutFitsMap(int count, NametableLayout layout);

enum class NametableStatus : std::uint8_t {
  Ok,
  WrongLength,  // `length` is none of kNametableFileLengths
};

// What a save needs beyond the cells: the file's shape and the bits no cell holds.
struct NametableRecord {
  int count = 1;           // nametables in the file: 1, 2 or 4
  bool attributes = true;  // false for a 960-byte file of tile bytes alone
  NametableGrid grid;      // where each nametable lies on the map
  PatternTable table = PatternTable::Low;
  // Per nametable, bits 4-7 of attribute bytes 56-63 (the off-screen halves of the last row),
  // the other bits zero.
  std::vector<std::array<std::uint8_t, 8>> hiddenBits;
};

struct NametableOpen {
  NametableStatus status = NametableStatus::WrongLength;
  std::size_t length = 0;  // the file's length, for the refusal's message
  NametableRecord record;
  // grid.cols() x grid.rows() cells, row-major, as described above; empty when refused.
  std::vector<MapEntry> cells;
};

// The choices that read a file as `record` says it was read: its nametables in their grid.
NametableChoices nametableChoicesOf(const NametableRecord& record);

// Reads a whole nametable file. A 960-byte file gives palette 0 everywhere.
NametableOpen openNametable(std::span<const std::uint8_t> bytes, NametableLayout layout,
                            PatternTable table);

// The bytes a save writes: for each nametable its 960 tile bytes (the low 8 bits of each cell's
// tile number, which the pattern table names) and its 64 attribute bytes packed from the
// palettes (the low 2 bits of the top-left cell of each 2 x 2 area) with the kept hidden bits.
// A file read without attributes stays 960 bytes while every palette is 0; once a cell has
// another palette it gets its attribute table (1024 bytes), so that no palette edit is dropped.
// `cells` is row-major with record.grid.cols() cells to a row; empty when it holds fewer than
// the grid's cells.
std::vector<std::uint8_t> nametableSaveBytes(const NametableRecord& record,
                                             std::span<const MapEntry> cells);

// The cell entry for tile byte `tileByte` of pattern table `table` with palette 0-3.
constexpr MapEntry nametableEntry(std::uint8_t tileByte, int palette, PatternTable table) {
  return static_cast<MapEntry>((tileByte + (table == PatternTable::High ? 256 : 0)) |
                               (palette & 3) << kPaletteShift);
}

// The 2 x 2-tile area (16 x 16 pixels) a cell's palette belongs to: its top-left cell.
constexpr CellPos attributeAreaOrigin(CellPos cell) {
  return {cell.col & ~1, cell.row & ~1};
}

// The cells of the area of `cell`, top-left, top-right, bottom-left, bottom-right. A nametable
// has an even number of rows and columns, so the area never crosses into another nametable.
std::array<CellPos, 4> attributeAreaCells(CellPos cell);

// Sets palette 0-3 on every cell of the area of `cell` in a row-major grid of `cols` x `rows`
// cells, leaving their tiles as they are; cells outside the grid are skipped. Returns whether any
// cell changed, for the caller's re-render of those four cells.
bool setAreaPalette(std::span<MapEntry> cells, int cols, int rows, CellPos cell, int palette);

// Where a cell's palette is stored, for the status line.
struct AttributeSpot {
  int nametable = 0;           // which nametable of the file, in file order
  int byteIndex = 0;           // 0-63 in its attribute table
  std::size_t fileOffset = 0;  // of that byte in the file (as a file with attributes)
  int quadrant = 0;            // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
};
// Nothing sensible for a cell outside the grid: the caller keeps cells inside it.
AttributeSpot attributeSpot(const NametableGrid& grid, CellPos cell);

}  // namespace quillet
