#pragma once
// The plain tilemap: 2-byte entries row after row, tile number 0-1023 naming the bank's tile.
#include "core/EditorState.h"
#include "document/MapKindRules.h"

namespace quillet {

class PlainMapKind final : public MapKindRules {
 public:
  explicit PlainMapKind(const EditorState& state) : state_(state) {}
  int bankTileOf(MapEntry entry) const override;
  std::optional<MapEntry> entryFor(int bankTile, MapEntry attributes) const override;
  std::string cellStatus(CellPos cell) const override;
  MapSaveResult writeFile(const std::string& path, FileStamp* written) const override;

 private:
  const EditorState& state_;
};

}  // namespace quillet
