#pragma once
// An NES nametable: 32 x 30 tile bytes of a pattern table and one palette a 2 x 2-tile area.
#include "core/EditorState.h"
#include "document/MapKindRules.h"

namespace quillet {

class NametableMapKind final : public MapKindRules {
 public:
  NametableMapKind(const EditorState& state, const NesScreen& nes) : state_(state), nes_(nes) {}
  int bankTileOf(MapEntry entry) const override;
  std::optional<MapEntry> entryFor(int bankTile, MapEntry attributes) const override;
  // The console keeps one palette per 2 x 2-tile area: a place sets it on the whole area.
  std::vector<CellWrite> placeWrites(const std::vector<CellWrite>& places) const override;
  std::string cellStatus(CellPos cell) const override;
  MapSaveResult writeFile(const std::string& path, FileStamp* written) const override;
  // NES backgrounds have palettes 0-3 and neither flips nor priority.
  MapEntry attributeBits() const override;
  bool hasPaletteAreas() const override { return true; }
  SizeKeys sizeKeys() const override { return SizeKeys::Fixed; }
  // The console's 4 background palettes.
  int paletteCount() const override { return 4; }
  const NametableRecord* nametableRecord() const override { return &nes_.record; }
  void countTileUses(const EditorState& state, std::vector<std::uint32_t>& counts) const override;
  // From the colour indices the bank's bytes hold and entries 0-15 of the palette in use, as the
  // console shows it (state/NesMapRender.h).
  void renderCells(EditorState& state, RecolourCache& cache, CellRect cells) const override;
  void renderView(EditorState& state, RecolourCache& cache) const override;
  void renderScrolled(EditorState& state, RecolourCache& cache, CellPos from) const override;

 private:
  const EditorState& state_;
  const NesScreen& nes_;
};

}  // namespace quillet
