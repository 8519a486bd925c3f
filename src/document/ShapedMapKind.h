#pragma once
// A map read in a layout ("Map size and layout..."): tile numbers counted from its tile base,
// 1-byte entries without attributes, cells its file does not hold (state/MapShaping.h).
#include "core/EditorState.h"
#include "document/MapKindRules.h"

namespace quillet {

class ShapedMapKind final : public MapKindRules {
 public:
  explicit ShapedMapKind(const EditorState& state) : state_(state) {}
  int bankTileOf(MapEntry entry) const override;
  bool pastTilesShowBackground() const override;
  std::optional<MapEntry> entryFor(int bankTile, MapEntry attributes) const override;
  bool holdsCell(std::size_t index) const override;
  std::string cellStatus(CellPos cell) const override;
  MapSaveResult writeFile(const std::string& path, FileStamp* written) const override;
  SizeKeys sizeKeys() const override { return SizeKeys::Reshape; }

 private:
  const EditorState& state_;
};

}  // namespace quillet
