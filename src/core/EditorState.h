#pragma once
// The document's plain state: the editor's variables by their names, with the two tile banks as
// one Bank value each in `banks`. No Qt and no window: it is part of the core library. An
// EditorDocument owns one by value; windows and commands reach it through the document they are
// handed and change it through the document's methods wherever others must hear of the change;
// renderers and file code take it, or the part they use, as an argument.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/EditTile.h"
#include "core/FileStamp.h"
#include "core/MapLimits.h"
#include "core/TileMap.h"
#include "core/TilemapLoadRecord.h"
#include "core/Types.h"

namespace quillet {

struct ShapedMap;  // formats/MapLayout.h

// Buffer sizes (the map's and the map view's are in MapLimits.h).
constexpr int kSheetWidth = 128;
constexpr int kSheetPixels = kSheetWidth * kSheetWidth;
constexpr int kTileBlockPixels = 65536;  // room for 1024 tiles
constexpr int kMaxBankBytes = 0x10000;
constexpr int kInitialBankBytes = 0x20000;
constexpr int kInitialBankEntries = 1024;

// The built-in VGA colour table.
extern const std::array<Color16, 256> defaultPalette;

// One tile bank: its sheet (the TileMap part: entries, the window's tileData, rows, cols,
// format, modified) and everything else that belongs to the bank's file: the whole file, the
// window's offset and length in it, the decoded pixels and their colour indices, the file's name
// and stamp.
struct Bank : TileMap {
  Bank() {
    rows = 16;
    cols = 16;
  }

  std::int32_t bytes = kInitialBankBytes;
  // The whole tile file as loaded. tileData is a window onto it: its `bytes` bytes are the
  // file's from byte `offset` on. Edits made in the window reach `file` when the window is
  // flushed or moved (state/TileWindow.h).
  std::vector<std::uint8_t> file;
  std::size_t offset = 0;
  std::vector<Color16> pixels;
  // The colour index of every decoded pixel as its bytes hold it, one per pixel in the layout
  // of `pixels` (pixels[i] is activePalette[indices[i]] once decoded). Drawing with palette
  // numbers and writing tiles back go by these, so a palette that holds a colour twice changes
  // neither a picture nor a byte.
  std::vector<std::uint8_t> indices;
  std::int32_t pixelCount = 0;
  std::string fileName;
  // What the file on disk was when it was read or last written: a save asks before it
  // overwrites bytes something else put there since.
  FileStamp stamp;
  // The bank holds tiles made in the editor (a converted picture) that no file has yet: it
  // counts as loaded without a name, and a save asks for one.
  bool untitled = false;
};

// What the map is: a tilemap, or an NES nametable (one palette per 2 x 2-tile area).
enum class MapKind : std::uint8_t { Tilemap, NesNametable };

// A fresh state is the start of a process: nothing allocated, no bank loaded, the map 40 x 30
// and each bank's sheet 16 x 16, activePalette on defaultPalette.
struct EditorState {
  // Documents and banks.
  TileMap mainMap = startGrid(40, 30);
  std::array<Bank, 2> banks;
  std::int8_t curBank = 0;
  // The View menu's one check mark for both banks: the format chosen last. Opening a file and
  // swapping banks leave it, so it can differ from the format of the bank in use.
  std::uint8_t chosenFormat = 0;
  std::string mapFileName;
  TilemapLoadRecord mapLoadRecord;  // of the tilemap file last opened
  // A nametable map places and renders by the console's rules (its file's record is the
  // document's: state/NesScreen.h).
  MapKind mapKind = MapKind::Tilemap;
  // The layout the map's file is read in, once one is chosen ("Map size and layout..."):
  // mainMap's entries are then the shaped map's, and a save writes its bytes (state/MapShaping.h).
  // heldCells' mask of it, for the renderer. Shared only until a write (state/MapShaping.h
  // copies it first), so a copied state keeps a map of its own.
  std::shared_ptr<ShapedMap> mapShape;
  std::vector<std::uint8_t> mapHeldMask;
  std::string startDir;

  // Colour tables. activePalette points at defaultPalette or at loadedPalette.
  std::array<Color16, 256> loadedPalette{};
  const Color16* activePalette = defaultPalette.data();
  bool paletteSupport = true;

  // Pixel buffers.
  std::vector<Color16> mapBuffer;    // 320 x 240
  std::vector<Color16> sheetBuffer;  // 128 x 128
  std::array<Color16, 64> editPixels{};
  std::array<std::uint8_t, 64> editIndices{};  // the colour index of each of editPixels
  std::vector<Color16> tileBlock;              // block tile (r, c) at (r * 16 + c) * 64
  std::vector<std::uint8_t> tileBlockIndices;  // the colour indices of tileBlock's pixels
  MapEntry entryBlock[kMapMaxRows][kMapMaxCols] = {};

  // Current value, view and selections.
  std::uint16_t curTile = 0;
  std::uint16_t curAttr = 0;
  std::uint8_t viewScale = 0;    // 0 = 1:1, 1 = 2:1, 2 = 4:1
  bool showGrid = false;         // cell lines over the map view and the Tile Viewer, screen only
  bool showNesAreas = false;     // NES attribute area lines over a nametable map, screen only
  bool showUnusedTiles = false;  // Tile Viewer tiles no map cell draws shaded, screen only
  // The Tile Viewer's sheet drawn in curAttr's palette number, as the map draws it; screen only.
  bool sheetInCurrentPalette = false;
  std::int32_t sheetScroll = 0;
  CellPos mapScroll{0, 0};  // the map cell shown at the map view's top-left corner
  CellPos mapCursor;
  BlockSize mapBlock;
  CellPos viewerCursor;
  BlockSize viewerBlock;
  Color16 leftColour = 0;
  Color16 rightColour = 0;
  // The picker entries the drawing colours were chosen from, -1 for a colour set otherwise: a
  // pixel painted with one takes that entry's index while the entry still holds the colour.
  std::int16_t leftEntry = -1;
  std::int16_t rightEntry = -1;
  PixelPos pickerHover;
  PixelPos pixelHover;

  bool bankLoaded(int b) const { return !banks[b].fileName.empty() || banks[b].untitled; }
  // The entry a place writes: a tile number of 1024 or more (a pick from a bank of more than
  // 1024 tiles) keeps to the entry's 10-bit tile field instead of spilling into the attributes.
  std::uint16_t mapValue() const {
    return static_cast<std::uint16_t>((curTile & kTileMask) | curAttr);
  }
  bool usingDefaultPalette() const;
  EditTile editTile() const { return {editPixels, editIndices}; }
  bool nametableMap() const { return mapKind == MapKind::NesNametable; }

 private:
  static TileMap startGrid(std::uint16_t cols, std::uint16_t rows) {
    TileMap map;
    map.cols = cols;
    map.rows = rows;
    return map;
  }
};

}  // namespace quillet
