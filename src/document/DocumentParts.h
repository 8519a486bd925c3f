#pragma once
// The parts of the document that an import replaces whole: a bank, the map, the palettes. A
// part held aside changes places with the state's, so one exchange makes the replacement and
// the next one takes it back, without copying a buffer.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/EditorState.h"
#include "formats/MapLayout.h"
#include "formats/NesNametable.h"

namespace quillet {

// One tile bank with everything that belongs to it, and the Tile Viewer's first row.
struct BankContents {
  Bank bank;
  std::int32_t sheetScroll = 0;
  // Whether these are the tiles of the bank's Mode 7 image (which EditorDocument::exchangeBank
  // exchanges with the document's): converted tiles are not, whatever name they are saved under.
  bool inMode7Image = false;
};

// The map with its file name, what opening its file read, and the view's first cell.
struct MapContents {
  TileMap map;
  std::string fileName;
  TilemapLoadRecord loadRecord;
  CellPos mapScroll{0, 0};
  // Whether the map is an NES nametable, and its file's record (which EditorDocument::exchangeMap
  // exchanges with the document's): an imported map is not.
  MapKind kind = MapKind::Tilemap;
  NametableRecord nametable;
  // The layout its file is read in; none for a plain map.
  std::shared_ptr<ShapedMap> shape;
  std::vector<std::uint8_t> heldMask;
  // Which banks' Mode 7 images this map is the map of (exchanged by EditorDocument::exchangeMap
  // like the nametable record): an imported map is none's.
  std::array<bool, 2> inMode7Image{};
};

// The loaded palette, which table is in use, and the palette-support switch.
struct PaletteContents {
  std::array<Color16, 256> loadedPalette{};
  bool usingLoaded = false;
  bool paletteSupport = true;
  bool operator==(const PaletteContents&) const = default;
};

// The state's part and `other` change places.
void exchangeBankContents(EditorState& state, int b, BankContents& other);
void exchangeMapContents(EditorState& state, MapContents& other);
void exchangePaletteContents(EditorState& state, PaletteContents& other);

// The state's palettes as they are now.
PaletteContents paletteContentsOf(const EditorState& state);

}  // namespace quillet
