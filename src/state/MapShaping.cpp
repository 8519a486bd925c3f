/*
 * Holds a map read in a chosen layout in two forms: the ShapedMap whose bytes a save writes, and
 * mainMap with a mask of held cells for drawing and editing. reshapedContents and shapedContentsOf
 * build a complete replacement outside the state, and exchangeMapShape then swaps it in. From
 * there noteShapedWrite carries entry writes over to the shape, and restoreHeldCells takes back a
 * change in which cells the file holds. While mapShape is null the byte functions use the plain
 * tilemap writers instead. Layouts also travel as one line of text, which parseLayoutText reads
 * back.
 */
#include "state/MapShaping.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "formats/OffsetText.h"
#include "state/TilemapFile.h"
#include "storage/FileIO.h"
#include "storage/FileStamps.h"

namespace quillet {
namespace {

// mainMap's buffer for a shaped map: never smaller than the plain map's, so that every reader
// sized by the plain buffer stays inside it.
void fillContents(ShapedMap&& shaped, MapShapeContents& out) {
  const std::size_t cells = layoutCells(shaped.layout);
  out.entries.assign(std::max<std::size_t>(cells, kMapEntryCapacity), 0);
  std::copy(shaped.entries.begin(), shaped.entries.end(), out.entries.begin());
  out.cols = static_cast<std::uint16_t>(shaped.layout.cols);
  out.rows = static_cast<std::uint16_t>(shaped.layout.rows);
  // The mask has to be taken before the next line moves shaped away, as the moved-from map can no
  // longer be relied on.
  out.heldMask = heldCellMask(shaped);
  out.shape = std::make_shared<ShapedMap>(std::move(shaped));
  out.mapScroll = CellPos{0, 0};
}

// A run of separators counts as one, so "64x32, 2" gives two fields and an empty field cannot
// occur. The views point into text and must not outlive it.
std::vector<std::string_view> fieldsOf(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t') ++i;
    if (i > start) fields.push_back(text.substr(start, i - start));
  }
  return fields;
}

// The number must fill the whole field: "32a" stops at the a and gives nothing, as do an empty
// field and a value too large for int. A leading minus is accepted, a leading plus is not.
std::optional<int> numberOf(std::string_view field) {
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

}  // namespace

MapLayout currentLayout(const EditorState& state) {
  if (state.mapShape) return state.mapShape->layout;
  MapLayout layout;
  layout.cols = state.mainMap.cols;
  layout.rows = state.mainMap.rows;
  return layout;
}

ShapeResult currentMapBytes(const EditorState& state, std::vector<std::uint8_t>& bytes) {
  if (state.mapShape) return shapedMapBytes(*state.mapShape, bytes);
  bytes = tilemapSaveBytes(state.mainMap, state.mapLoadRecord);
  return ShapeResult::Ok;
}

ShapeResult currentFileBytes(const EditorState& state, std::vector<std::uint8_t>& bytes) {
  if (state.mapShape) return shapedMapBytes(*state.mapShape, bytes);
  bytes = tilemapFileBytes(state.mainMap, state.mapLoadRecord);
  return ShapeResult::Ok;
}

bool writeShapedMap(const std::string& path, const ShapedMap& shaped, FileStamp* written) {
  std::vector<std::uint8_t> bytes;
  // The bytes are made before the file is touched, so a map that cannot be encoded leaves the old
  // file in place.
  if (shapedMapBytes(shaped, bytes) != ShapeResult::Ok) return false;
  if (!writeFileReplacing(path, bytes.data(), bytes.size())) return false;
  if (written) *written = stampOfWritten(path, bytes.data(), bytes.size());
  return true;
}

ShapeResult reshapedContents(const EditorState& state, const MapLayout& layout,
                             MapShapeContents& out) {
  if (state.mapShape) {
    // Reshaping works on a copy, because the state's shape may be shared and a failed reshape must
    // leave both it and out unchanged.
    ShapedMap shaped = *state.mapShape;
    const ShapeResult r = reshapeMap(shaped, layout);
    if (r != ShapeResult::Ok) return r;
    fillContents(std::move(shaped), out);
    return ShapeResult::Ok;
  }
  // A layout reads a short file as short: its cells past the end are none of the file's.
  std::vector<std::uint8_t> bytes;
  // The result needs no check: this point is reached only without a shape, where currentFileBytes
  // returns Ok.
  currentFileBytes(state, bytes);
  return shapedContentsOf(bytes, layout, out);
}

ShapeResult shapedContentsOf(const std::vector<std::uint8_t>& file, const MapLayout& layout,
                             MapShapeContents& out) {
  ShapedMap shaped;
  const ShapeResult r = readShapedMap(file, layout, shaped);
  if (r != ShapeResult::Ok) return r;
  fillContents(std::move(shaped), out);
  return ShapeResult::Ok;
}

// Because everything is swapped, a second call with the same object undoes the first. The entries,
// size, shape and mask describe one another and have to move together.
void exchangeMapShape(EditorState& state, MapShapeContents& other) {
  std::swap(state.mainMap.entries, other.entries);
  std::swap(state.mainMap.cols, other.cols);
  std::swap(state.mainMap.rows, other.rows);
  std::swap(state.mapShape, other.shape);
  std::swap(state.mapHeldMask, other.heldMask);
  std::swap(state.mapScroll, other.mapScroll);
}

void noteShapedWrite(EditorState& state, std::int32_t index, MapEntry value) {
  if (!state.mapShape || index < 0) return;
  // The shape may also be held elsewhere through its shared_ptr, so a shared one is copied before
  // it is changed; otherwise the write would show up in the other holder's map too.
  if (state.mapShape.use_count() > 1) state.mapShape = std::make_shared<ShapedMap>(*state.mapShape);
  ShapedMap& shaped = *state.mapShape;
  // mainMap's buffer can be longer than the layout has cells; a write to that surplus has no place
  // in the shape and is dropped.
  if (static_cast<std::size_t>(index) >= shaped.entries.size()) return;
  // In a map 64 columns wide, index 70 is column 6 of row 1.
  const int col = index % shaped.layout.cols;
  const int row = index / shaped.layout.cols;
  if (!cellHeld(shaped, col, row)) {
    holdCell(shaped, col, row);
    state.mapHeldMask = heldCellMask(shaped);
    // Cells that became the file's show their entries, 0 where the file had none.
    std::copy(shaped.entries.begin(), shaped.entries.end(), state.mainMap.entries.begin());
  }
  shaped.entries[static_cast<std::size_t>(index)] = value;
}

bool entryInFile(const EditorState& state, std::size_t index) {
  if (!state.mapShape) return true;
  // Entries past the layout are only the padding that fillContents adds to the buffer.
  if (index >= layoutCells(state.mapShape->layout)) return false;
  // An empty mask means that the file holds every cell, not that it holds none.
  return state.mapHeldMask.empty() ||
         (index < state.mapHeldMask.size() && state.mapHeldMask[index]);
}

std::optional<HeldCells> heldCellsOf(const EditorState& state) {
  if (!state.mapShape || state.mapHeldMask.empty()) return std::nullopt;
  return HeldCells{state.mapShape->heldCells, state.mapShape->tail};
}

void restoreHeldCells(EditorState& state, const HeldCells& held) {
  if (!state.mapShape) return;
  // Returning early when nothing differs also avoids copying a shared shape for no change.
  if (state.mapShape->heldCells == held.count && state.mapShape->tail == held.tail) return;
  if (state.mapShape.use_count() > 1) state.mapShape = std::make_shared<ShapedMap>(*state.mapShape);
  ShapedMap& shaped = *state.mapShape;
  // The count is cut to the cells this layout has, so that it cannot reach past the entries.
  shaped.heldCells = std::min(held.count, shaped.entries.size());
  shaped.tail = held.tail;
  state.mapHeldMask = heldCellMask(shaped);
}

std::string layoutText(const MapLayout& layout) {
  return std::to_string(layout.cols) + "x" + std::to_string(layout.rows) + " " +
         std::to_string(layout.entryBytes) + " " +
         (layout.order == MapOrder::Screens ? "screens" : "rows") + " " +
         std::to_string(layout.tileBase);
}

std::optional<MapLayout> parseLayoutText(std::string_view text) {
  const std::vector<std::string_view> fields = fieldsOf(text);
  // Exactly four fields are needed, so the size must be written without spaces: "64 x 32 2 rows 0"
  // splits into six and is refused.
  if (fields.size() != 4) return std::nullopt;
  const std::string_view size = fields[0];
  // The first x divides the size, "64x32" into 64 and 32. In "64x32x2" the rest is "32x2", which
  // numberOf refuses.
  const std::size_t x = size.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const std::optional<int> cols = numberOf(size.substr(0, x));
  const std::optional<int> rows = numberOf(size.substr(x + 1));
  const std::optional<int> entryBytes = numberOf(fields[1]);
  const std::optional<std::uint64_t> base = parseFileOffset(fields[3]);
  // Bounding the base here is what lets it be narrowed to int below without loss.
  if (!cols || !rows || !entryBytes || !base || *base > 0xFFFF) return std::nullopt;
  MapLayout layout;
  layout.cols = *cols;
  layout.rows = *rows;
  layout.entryBytes = *entryBytes;
  if (fields[2] == "rows") {
    layout.order = MapOrder::Rows;
  } else if (fields[2] == "screens") {
    layout.order = MapOrder::Screens;
  } else {
    return std::nullopt;
  }
  layout.tileBase = static_cast<int>(*base);
  return layout;
}

}  // namespace quillet
