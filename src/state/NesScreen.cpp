/*
 * Applies the nametable's rule that a 2 x 2 block of cells shares one palette.
 * nametablePlaceWrites spreads a placed palette over its block and returns the writes, leaving the
 * map itself unchanged. attributeByteOf packs four such blocks into one byte, which the status
 * text shows.
 */
#include "state/NesScreen.h"

#include <cstdio>
#include <map>

namespace quillet {

std::vector<CellWrite> nametablePlaceWrites(const TileMap& map, PatternTable table,
                                            const std::vector<CellWrite>& places) {
  // Keyed by cell index, this keeps one final value per cell and yields the writes in map order.
  std::map<std::size_t, MapEntry> written;
  const auto inside = [&](CellPos p) {
    return p.col >= 0 && p.row >= 0 && p.col < map.cols && p.row < map.rows &&
           static_cast<std::size_t>(p.row) * map.cols + p.col < map.entries.size();
  };
  const auto indexOf = [&](CellPos p) {
    return static_cast<std::size_t>(p.row) * map.cols + p.col;
  };
  for (const CellWrite& w : places) {
    const CellPos at{w.col, w.row};
    if (!inside(at)) continue;
    const int palette = (w.value & kPaletteMask) >> kPaletteShift;
    const MapEntry entry =
        nametableEntry(static_cast<std::uint8_t>(w.value & 0xFF), palette, table);
    written[indexOf(at)] = entry;
    for (const CellPos p : attributeAreaCells(at)) {
      if (!inside(p) || (p.col == at.col && p.row == at.row)) continue;
      const auto found = written.find(indexOf(p));
      // A value already written in this call goes before the map's. Placing palette 1 at (0,0) and
      // then palette 2 at (1,0) leaves (0,0) with its new tile and palette 2.
      const MapEntry now = found != written.end() ? found->second : map.entries[indexOf(p)];
      written[indexOf(p)] = static_cast<MapEntry>((now & ~kPaletteMask) | (entry & kPaletteMask));
    }
  }
  std::vector<CellWrite> writes;
  writes.reserve(written.size());
  // An entry exists only if a cell passed inside, so map.cols is not 0 here.
  for (const auto& [index, value] : written) {
    writes.push_back(
        {static_cast<int>(index % map.cols), static_cast<int>(index / map.cols), value});
  }
  return writes;
}

std::uint8_t attributeByteOf(const TileMap& map, const NametableRecord& record, CellPos cell) {
  const AttributeSpot spot = attributeSpot(record.grid, cell);
  // Rows are counted within their nametable because 30 is no multiple of 4: row 33 is row 3 of the
  // second one, so its byte starts at row 30, where plain rounding would give 32.
  const CellPos origin{cell.col & ~3, cell.row - (cell.row % kNametableRows) % 4};
  std::uint8_t byte = 0;
  // Bit 0 of q picks the right half and bit 1 the lower, each palette taking two bits from the
  // lowest up: palettes 1, 0, 3, 2 pack to $B1.
  for (int q = 0; q < 4; ++q) {
    const CellPos p{origin.col + (q & 1) * 2, origin.row + (q >> 1) * 2};
    // The bottom halves of the last row of bytes lie past the nametable's 30 rows.
    const bool visible = (origin.row % kNametableRows) + (q >> 1) * 2 < kNametableRows;
    if (visible && p.col < map.cols && p.row < map.rows &&
        static_cast<std::size_t>(p.row) * map.cols + p.col < map.entries.size()) {
      const int palette =
          (map.entries[static_cast<std::size_t>(p.row) * map.cols + p.col] & kPaletteMask) >>
          kPaletteShift;
      byte = static_cast<std::uint8_t>(byte | (palette & 3) << (2 * q));
    }
  }
  // Bytes 56 and up cover the nametable's last rows; the bits no visible cell supplies are filled
  // from the record.
  if (spot.byteIndex >= 56 && static_cast<std::size_t>(spot.nametable) < record.hiddenBits.size()) {
    byte = static_cast<std::uint8_t>(byte | record.hiddenBits[spot.nametable][spot.byteIndex - 56]);
  }
  return byte;
}

std::string nametableCellStatusText(const TileMap& map, const NametableRecord& record,
                                    CellPos cell) {
  // The cell must lie inside the map, since its entry is read directly.
  const MapEntry entry = map.entries[static_cast<std::size_t>(cell.row) * map.cols + cell.col];
  const AttributeSpot spot = attributeSpot(record.grid, cell);
  char text[96];
  std::snprintf(text, sizeof text, "%d,%d tile $%02X @$%04X pal %d area %d,%d attr %d=$%02X",
                cell.col, cell.row, entry & 0xFF, record.table == PatternTable::High ? 0x1000 : 0,
                (entry & kPaletteMask) >> kPaletteShift & 3, cell.col / 2, cell.row / 2,
                spot.byteIndex, attributeByteOf(map, record, cell));
  return text;
}

}  // namespace quillet
