#pragma once
// Map files in the shapes games and their converters store them: any size up to 128 columns,
// 16-bit entries or Mode 7's 1-byte tile numbers, row after row or in 32 x 32 screens, tile
// numbers counted from a base. A map is read in a layout into row-major entries and written
// back in the same layout so that every byte of the file comes back as it was.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Types.h"

namespace quillet {

struct TileSource;

// A layout's own limits: 128 x 128 cells at most (a Mode 7 map), any shape up to 16384 cells
// with at most 128 columns, so that every size the editor's map can take is a layout too.
constexpr int kLayoutMaxCols = 128;
constexpr int kLayoutMaxRows = 512;
constexpr int kLayoutMaxCells = 16384;
// An SNES background screen: 32 x 32 entries.
constexpr int kScreenSide = 32;

enum class MapOrder : std::uint8_t {
  Rows,     // row after row, as wide as the map
  Screens,  // 32 x 32 screens in reading order, each row-major
};

struct MapLayout {
  int cols = 32;
  int rows = 30;
  int entryBytes = 2;  // 2: 16-bit entries, low byte first; 1: Mode 7 tile numbers
  MapOrder order = MapOrder::Rows;
  // Map tile number t names the bank's tile t - tileBase; numbers below it draw as the
  // background.
  int tileBase = 0;
  bool operator==(const MapLayout&) const = default;
};

// What a reshape, read or write of a map can come to.
enum class ShapeResult : std::uint8_t {
  Ok,
  SizeOutOfRange,      // cols or rows below 1, past the limits above, or too many cells
  BadEntryBytes,       // entryBytes neither 1 nor 2
  ScreensNotWhole,     // screen order with a width or height that is no multiple of 32
  TileBaseOutOfRange,  // below 0, or past the largest tile number of the entry (1023 or 255)
  EntryTooWide,        // a 1-byte map holds an entry above 255: it cannot be written as a byte
};

ShapeResult checkLayout(const MapLayout& layout);

// The largest tile number an entry of the layout holds: 1023, or 255 for 1-byte maps.
int largestTileNumber(const MapLayout& layout);

std::size_t layoutCells(const MapLayout& layout);
std::size_t layoutBytes(const MapLayout& layout);

// The position of cell (c, r) among the file's entries (a valid layout, a cell inside it).
std::size_t fileIndexOf(const MapLayout& layout, int c, int r);

// A map as read from its file in a layout.
struct ShapedMap {
  MapLayout layout;
  // Row-major, stride layout.cols: the file's 16-bit entries, or its bytes for 1-byte maps.
  std::vector<MapEntry> entries;
  // The file's first heldCells entries (in file order) are the map's cells. A file too short for
  // the layout holds fewer: the other cells draw as the background and are not written. A last
  // entry the file holds only in part has its bytes in the entry (the rest 0) and in the tail.
  std::size_t heldCells = 0;
  // The file's bytes past the held entries: what lies past the layout's cells, or the part of an
  // entry that a short file ends in. Written back after the held entries.
  std::vector<std::uint8_t> tail;
};

// Reads `file` in `layout` into `map`. On anything but Ok, `map` is left as it was.
ShapeResult readShapedMap(const std::vector<std::uint8_t>& file, const MapLayout& layout,
                          ShapedMap& map);

// The bytes a save writes: the held entries in file order, then the tail. An unchanged map
// gives its file back byte for byte. EntryTooWide (bytes untouched) when a 1-byte map holds an
// entry above 255.
ShapeResult shapedMapBytes(const ShapedMap& map, std::vector<std::uint8_t>& bytes);

// Reads the map's bytes again in another layout: the same file, cut differently. Whatever was
// held stays held where the new layout reaches it; the rest becomes tail. On anything but Ok,
// `map` is left as it was.
ShapeResult reshapeMap(ShapedMap& map, const MapLayout& next);

// Whether the file holds cell (c, r) of the map.
bool cellHeld(const ShapedMap& map, int c, int r);

// Makes cell (c, r) a cell of the file, before a write to it: it and every cell before it in
// file order become held (shown with their entries, 0 where the file had none), and the tail
// bytes they now cover leave the tail.
void holdCell(ShapedMap& map, int c, int r);

// One byte per cell, row-major (stride layout.cols): 1 where the file holds the cell. Empty when
// it holds them all. For TileSource::heldCells.
std::vector<std::uint8_t> heldCellMask(const ShapedMap& map);

// The bank tile that `entry` names in the layout: its tile number minus the tile base; -1 when
// the number lies below the base (the cell draws as the background).
int bankTileOf(const MapLayout& layout, MapEntry entry);

// The entry that places bank tile `bankTile` with `attributes` (bits 10-15) in the layout: the
// tile number counted from the base, no attributes in a 1-byte map. -1 when the tile number
// does not fit the entry.
std::int32_t placedEntry(const MapLayout& layout, int bankTile, MapEntry attributes);

// Sets the drawing rules of `map` on `source` for its map cells: its tile base, 1-byte maps'
// tile numbers past the decoded tiles as the background, and the cells its file does not hold
// (`heldMask`, heldCellMask(map), kept alive for as long as `source` is used).
void drawAsShaped(TileSource& source, const ShapedMap& map,
                  const std::vector<std::uint8_t>& heldMask);

}  // namespace quillet
