#pragma once
// The editor's map read in a layout ("Map size and layout..."): the state keeps the map as a
// ShapedMap (formats/MapLayout.h) beside mainMap, whose entries are the shaped map's, and a save
// writes the shaped map's bytes. Without a layout the map is the plain tilemap open of 32 x 30.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EditorState.h"
#include "formats/MapLayout.h"

namespace quillet {

// A map in a shape: what a change of layout exchanges with the state (one undo step).
struct MapShapeContents {
  std::vector<MapEntry> entries;
  std::uint16_t cols = 0;
  std::uint16_t rows = 0;
  std::shared_ptr<ShapedMap> shape;
  std::vector<std::uint8_t> heldMask;
  CellPos mapScroll{0, 0};
};

// The layout the map is read in now: its shape's, or the plain open's 2-byte rows of its size.
MapLayout currentLayout(const EditorState& state);

// The bytes the map's file has now, edits included: the shaped map's, or what a save of the
// plain map writes.
ShapeResult currentMapBytes(const EditorState& state, std::vector<std::uint8_t>& bytes);
// The bytes of the map's file with its edits, as a layout reads them: a shaped map's bytes, or
// tilemapFileBytes, which keeps a short file as short as it is.
ShapeResult currentFileBytes(const EditorState& state, std::vector<std::uint8_t>& bytes);

// Writes `shaped` to `path` in its shape. False when nothing was written (also a 1-byte map
// holding an entry above 255). When written, `written` (if given) gets the stamp of the file as
// written.
bool writeShapedMap(const std::string& path, const ShapedMap& shaped, FileStamp* written);

// The state's map read again in `layout` into `out` (the state unchanged): the same bytes, cut
// differently. On anything but Ok, `out` is left as it was.
ShapeResult reshapedContents(const EditorState& state, const MapLayout& layout,
                             MapShapeContents& out);

// The bytes of `file` read in `layout` into `out`, as a map shown from its first cell.
ShapeResult shapedContentsOf(const std::vector<std::uint8_t>& file, const MapLayout& layout,
                             MapShapeContents& out);

// The state's map and `other` change places.
void exchangeMapShape(EditorState& state, MapShapeContents& other);

// A write of `value` to entry `index` of mainMap reaches the shaped map: the cell becomes one
// of the file's. Nothing without a shape.
void noteShapedWrite(EditorState& state, std::int32_t index, MapEntry value);

// Whether entry `index` of mainMap is one of the map file's: every entry of a plain map; of a
// shaped map, a cell its file holds (the others draw as the background).
bool entryInFile(const EditorState& state, std::size_t index);

// Which cells of a shaped map its file holds, and the bytes past them: what a write into a cell
// the file did not hold changes (noteShapedWrite), so that its undo can put them back.
struct HeldCells {
  std::size_t count = 0;
  std::vector<std::uint8_t> tail;
};
// Nothing where no write can change them: no shape, or a file that holds every cell.
std::optional<HeldCells> heldCellsOf(const EditorState& state);
// The shaped map's file holds `held` again (the entries stay as they are).
void restoreHeldCells(EditorState& state, const HeldCells& held);

// The map's layout as one line, as the settings keep it and the messages name it:
// "COLSxROWS BYTES ORDER BASE", e.g. "64x32 2 screens 0".
std::string layoutText(const MapLayout& layout);
// The layout a line names (fields apart by spaces or commas; the order "rows" or "screens", the
// base decimal or hexadecimal after $ or 0x); nothing when it names none. The layout's own
// limits are checkLayout's.
std::optional<MapLayout> parseLayoutText(std::string_view text);

}  // namespace quillet
