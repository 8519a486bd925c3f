#pragma once
// A map read in a layout ("Map size and layout..."): tile numbers counted from its tile base,
// 1-byte entries without attributes, cells its file does not hold (state/MapShaping.h).
#include "core/EditorState.h"
#include "document/MapKindRules.h"

namespace quillet {

class ShapedMapKind : public MapKindRules {
 public:
  explicit ShapedMapKind(const EditorState& state) : state_(state) {}
  int bankTileOf(MapEntry entry) const override;
  bool pastTilesShowBackground() const override;
  std::optional<MapEntry> entryFor(int bankTile, MapEntry attributes) const override;
  bool holdsCell(std::size_t index) const override;
  std::string cellStatus(CellPos cell) const override;
  MapSaveResult writeFile(const std::string& path, FileStamp* written) const override;
  SizeKeys sizeKeys() const override { return SizeKeys::Reshape; }
  std::optional<std::size_t> heldCells() const override;
  // A map read in a layout may be larger than the plain map's limits.
  bool withinSizeLimits(const TileMap&) const override { return true; }

 protected:
  const EditorState& state_;
};

}  // namespace quillet
