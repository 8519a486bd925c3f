#pragma once
// What a kind of map decides: which bank tile a cell draws, which entry a place writes and what
// else it changes, which cells the file holds, how the cell under the pointer is told and how the
// map goes back into its file. One implementation a kind (PlainMapKind, ShapedMapKind,
// Mode7ImageMapKind, NametableMapKind); the document picks the one of its map, and the windows and
// commands ask it instead of telling the kinds apart themselves.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/EditorState.h"
#include "core/FileStamp.h"
#include "core/Types.h"
#include "engine/RecolourCache.h"
#include "engine/Renderer.h"
#include "state/NesScreen.h"

namespace quillet {

// What the size keys (the arrows) do to the map.
enum class SizeKeys {
  Resize,   // the map's columns and rows
  Reshape,  // the layout's columns and rows, the same bytes read again
  Fixed,    // nothing: the map has the console's size
};

enum class MapSaveResult {
  Written,
  EntryTooWide,  // a 1-byte map holds a tile number above 255: nothing was written
  Failed,        // the file could not be written
};

class MapKindRules {
 public:
  virtual ~MapKindRules() = default;

  // The bank tile the entry of a cell draws; -1 where it names none (below a layout's tile base).
  virtual int bankTileOf(MapEntry entry) const = 0;
  // Whether a tile number past the decoded tiles shows the background instead of wrapping.
  virtual bool pastTilesShowBackground() const { return false; }
  // The entry that places bank tile `bankTile` with `attributes` (bits 10-15); nothing where the
  // entry cannot name that tile.
  virtual std::optional<MapEntry> entryFor(int bankTile, MapEntry attributes) const = 0;
  // The writes a place of `places` makes, in their order (a later write of a cell wins).
  virtual std::vector<CellWrite> placeWrites(const std::vector<CellWrite>& places) const {
    return places;
  }
  // Whether entry `index` of mainMap is one of the file's (the others draw as the background).
  virtual bool holdsCell(std::size_t) const { return true; }
  // The status line's text for `cell`, inside the map.
  virtual std::string cellStatus(CellPos cell) const = 0;
  // The bank whose Mode 7 video memory image a save of the map to `target` goes into, -1 where
  // the save writes a file of the map's own.
  virtual int imageBankOf(const std::string&) const { return -1; }
  // Writes the map to `path` as its file holds it; `written` gets the file's stamp as written.
  virtual MapSaveResult writeFile(const std::string& path, FileStamp* written) const = 0;

  // The attribute bits (10-15) an entry of the kind holds; the Tile Editor offers those alone.
  virtual MapEntry attributeBits() const { return kAttrMask; }
  // Whether the map has areas that share a palette, which the view can outline.
  virtual bool hasPaletteAreas() const { return false; }
  virtual SizeKeys sizeKeys() const { return SizeKeys::Resize; }
  // How many palettes the palette number of an entry steps through.
  virtual int paletteCount() const { return 8; }
  // The nametable record the map's file goes back with (and the recent list keeps); none where
  // the map is a tilemap.
  virtual const NametableRecord* nametableRecord() const { return nullptr; }
  // How many of the map's cells its file holds, where the file holds only some of them.
  virtual std::optional<std::size_t> heldCells() const { return std::nullopt; }
  // Whether the map keeps to a plain map's size limits where it has to (a layout may pass them).
  virtual bool withinSizeLimits(const TileMap& map) const;
  // counts[t]: how many cells of the map draw tile t of the bank in use (state/MapTileUses.h).
  virtual void countTileUses(const EditorState& state, std::vector<std::uint32_t>& counts) const;

  // The map view into state.mapBuffer: the cells of `cells` (map cells), the whole view from
  // mapScroll, or the view after mapScroll moved from `from`. A tilemap of any shape draws through
  // the renderer with the bank in use (state/MapViewRendering.h).
  virtual void renderCells(EditorState& state, RecolourCache& cache, CellRect cells) const;
  virtual void renderView(EditorState& state, RecolourCache& cache) const;
  virtual void renderScrolled(EditorState& state, RecolourCache& cache, CellPos from) const;
};

}  // namespace quillet
