/*
 * Answers the map-kind questions for an NES nametable from the editor state's map and the NES
 * record, leaving the console's rules to the nametable and NES render helpers. An edit goes
 * through entryFor, which packs a tile number with its attributes, and placeWrites, which uses the
 * record's table to turn places into cell writes. The drawing methods ignore the recolour cache
 * and draw into the state's map buffer.
 */
#include "document/NametableMapKind.h"

#include "formats/NesScreenFiles.h"
#include "state/MapTileUses.h"
#include "state/NesMapRender.h"

namespace quillet {

int NametableMapKind::bankTileOf(MapEntry entry) const {
  return entry & kTileMask;
}

std::optional<MapEntry> NametableMapKind::entryFor(int bankTile, MapEntry attributes) const {
  // placeWrites keeps what a nametable holds of it.
  return static_cast<MapEntry>((bankTile & kTileMask) | attributes);
}

std::vector<CellWrite> NametableMapKind::placeWrites(const std::vector<CellWrite>& places) const {
  return nametablePlaceWrites(state_.mainMap, nes_.record.table, places);
}

std::string NametableMapKind::cellStatus(CellPos cell) const {
  return nametableCellStatusText(state_.mainMap, nes_.record, cell);
}

MapSaveResult NametableMapKind::writeFile(const std::string& path, FileStamp* written) const {
  return writeNametable(path, nes_.record, state_.mainMap, written) ? MapSaveResult::Written
                                                                    : MapSaveResult::Failed;
}

MapEntry NametableMapKind::attributeBits() const {
  // Palette 3 is 3 << 10 = 0x0C00, so bit 12 and the bits above stay out of the mask.
  return 0x0C00;  // the low 2 bits of the palette number: palettes 0-3
}

void NametableMapKind::countTileUses(const EditorState& state,
                                     std::vector<std::uint32_t>& counts) const {
  countNesMapTileUses(state, counts);
}

void NametableMapKind::renderCells(EditorState& state, RecolourCache&, CellRect cells) const {
  // A buffer smaller than kMapBufferPixels is left as it is, so nothing is drawn past its end.
  if (state.mapBuffer.size() < static_cast<std::size_t>(kMapBufferPixels)) return;
  renderNesMapCells(state, cells);
}

void NametableMapKind::renderView(EditorState& state, RecolourCache&) const {
  if (state.mapBuffer.size() < static_cast<std::size_t>(kMapBufferPixels)) return;
  renderNesMapView(state);
}

void NametableMapKind::renderScrolled(EditorState& state, RecolourCache& cache, CellPos) const {
  renderView(state, cache);
}

}  // namespace quillet
