/*
 * Changes the editor's state and announces it: a method writes the fields, brings what depends on
 * them in line (scroll positions, decoded pixels, Mode 7 marks) and emits the signal that tells of
 * them, so a directly connected listener can read the new values from state(). Loading, decoding
 * and swapping of contents is done by free functions that take the state. A change of bank tiles
 * is framed by a note of the Tile Editor's tile before it and a follow-up after it. Palette
 * changes end in refreshPalette, because a bank's pixels are decoded through the palette in use.
 */
#include "document/EditorDocument.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/PixelOps.h"
#include "state/BankCoding.h"
#include "state/HeldEditTile.h"
#include "state/MapShaping.h"
#include "state/TileWindow.h"
#include "state/TilemapFile.h"

namespace quillet {

// A map 5 columns wider than kMapMaxCols gives column 5; one that is narrower would give a
// negative number, which the max turns into 0.
CellPos largestFirstVisibleCell(const TileMap& map) {
  return CellPos{std::max(map.cols - kMapMaxCols, 0), std::max(map.rows - kMapMaxRows, 0)};
}

// The upper bounds are never below 0, which std::clamp needs, since it is undefined for a range
// whose low end lies above its high end.
CellPos clampedFirstCell(const TileMap& map, CellPos first) {
  const CellPos last = largestFirstVisibleCell(map);
  return CellPos{std::clamp(first.col, 0, last.col), std::clamp(first.row, 0, last.row)};
}

// history_ is constructed after state_ but before nes_, mode7_ and kinds_, so its constructor may
// keep the reference to the document but must not reach those three through it.
EditorDocument::EditorDocument(QObject* parent) : QObject(parent), history_(*this) {}

// Collects the bounding rectangle of the cells written, so that one signal covers them all. A map
// without columns is left alone, as the column and row of an index are found by dividing by cols.
void EditorDocument::writeMapEntries(const std::vector<MapWrite>& writes) {
  TileMap& map = state_.mainMap;
  if (map.cols == 0) return;
  // Map cells, which may lie anywhere in a map larger than the view.
  int left = std::numeric_limits<int>::max();
  int top = std::numeric_limits<int>::max();
  int right = -1;
  int bottom = -1;
  // Taken before the loop, because the writes themselves can change how many cells the file holds.
  const std::optional<std::size_t> heldBefore = mapKind().heldCells();
  for (const MapWrite& w : writes) {
    // The negative check comes first: cast to std::size_t, a negative index would turn into a huge
    // one.
    if (w.index < 0 || static_cast<std::size_t>(w.index) >= map.entries.size()) continue;
    noteShapedWrite(state_, w.index, w.value);
    map.entries[static_cast<std::size_t>(w.index)] = w.value;
    // In a map 32 columns wide, index 70 is column 6 of row 2 (70 = 2 * 32 + 6).
    const int col = w.index % map.cols;
    const int row = w.index / map.cols;
    left = std::min(left, col);
    top = std::min(top, row);
    right = std::max(right, col);
    bottom = std::max(bottom, row);
  }
  setMapModified(true);
  // A write into a cell the file did not hold makes the cells before it the file's too.
  if (mapKind().heldCells() != heldBefore) {
    emit mapCellsChanged({0, 0, map.cols, map.rows});
  } else if (right >= 0) {
    // With indices 33 and 70 at 32 columns, cells (1, 1) and (6, 2) give the rectangle {1, 1, 6,
    // 2}. right is still -1 when no index was inside the map, and then no cells are announced.
    emit mapCellsChanged({left, top, right - left + 1, bottom - top + 1});
  }
}

void EditorDocument::restoreMapHeldCells(const HeldCells& held) {
  const std::optional<std::size_t> before = mapKind().heldCells();
  restoreHeldCells(state_, held);
  if (mapKind().heldCells() != before) {
    emit mapCellsChanged({0, 0, state_.mainMap.cols, state_.mainMap.rows});
  }
}

// The entries stay where they are in the array; as a cell's index is row * cols + col, another
// column count shows the same entries at other cells.
void EditorDocument::resizeMap(int cols, int rows) {
  state_.mainMap.cols = static_cast<std::uint16_t>(cols);
  state_.mainMap.rows = static_cast<std::uint16_t>(rows);
  state_.mapScroll = clampedFirstCell(state_.mainMap, state_.mapScroll);
  emit mapResized();
}

bool EditorDocument::loadTilemap(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                 const FileStamp& stamp) {
  // The qualified name is needed, since the member of the same name hides the free function.
  if (!quillet::loadTilemap(state_.mainMap, state_.mapLoadRecord, bytes)) return false;
  // MapKinds::current() looks at holdsMap as soon as the map has a shape, so a mark left here
  // would make a shape chosen later count as the image's map.
  for (Mode7Image& image : mode7_) image.holdsMap = false;
  state_.mapKind = MapKind::Tilemap;
  // The plain open: a shape chosen for the map before does not carry over to another file.
  state_.mapShape.reset();
  state_.mapHeldMask.clear();
  // Keeps the entries read and brings the array to its fixed length, so that the map can grow by
  // the size keys without reallocating.
  state_.mainMap.entries.resize(kMapEntryCapacity);
  state_.mapLoadRecord.stamp = stamp;
  state_.mapFileName = path;
  state_.mapScroll = CellPos{0, 0};
  emit mapReplaced();
  setMapModified(false);
  emit mapFileNameChanged(MapNaming::Opened);
  return true;
}

void EditorDocument::loadNametable(const std::string& path, const NametableOpen& opened,
                                   const FileStamp& stamp) {
  for (Mode7Image& image : mode7_) image.holdsMap = false;
  // A shape chosen for the map before does not carry over to a nametable.
  state_.mapShape.reset();
  state_.mapHeldMask.clear();
  state_.mainMap.entries.resize(kMapEntryCapacity);
  TileMap& map = state_.mainMap;
  const NametableGrid& grid = opened.record.grid;
  const std::size_t count = static_cast<std::size_t>(grid.cols()) * grid.rows();
  if (opened.cells.size() < count || map.entries.size() < count) return;
  std::copy(opened.cells.begin(), opened.cells.begin() + static_cast<std::ptrdiff_t>(count),
            map.entries.begin());
  map.cols = static_cast<std::uint16_t>(grid.cols());
  map.rows = static_cast<std::uint16_t>(grid.rows());
  // A later tilemap save writes the map as it is, not as a tilemap file opened before.
  state_.mapLoadRecord = TilemapLoadRecord{};
  // A save asks before it overwrites what something else wrote to the file since.
  state_.mapLoadRecord.stamp = stamp;
  // Kind and record are both in place before the signals go out, because mapKind() chooses by the
  // one and the nametable's rules are given the other.
  state_.mapKind = MapKind::NesNametable;
  nes_.record = opened.record;
  state_.mapFileName = path;
  state_.mapScroll = CellPos{0, 0};
  emit mapReplaced();
  setMapModified(false);
  emit mapFileNameChanged(MapNaming::Opened);
}

void EditorDocument::exchangeMapShape(MapShapeContents& other) {
  quillet::exchangeMapShape(state_, other);
  state_.mapScroll = clampedFirstCell(state_.mainMap, state_.mapScroll);
  emit mapResized();
  emit mapReplaced();
}

// Compares after clamping, so scrolling on against an edge emits nothing. The signal does not
// carry the old position; a listener that wants to redraw by MapKindRules::renderScrolled has to
// remember it.
void EditorDocument::scrollMap(CellPos first) {
  const CellPos to = clampedFirstCell(state_.mainMap, first);
  if (to.col == state_.mapScroll.col && to.row == state_.mapScroll.row) return;
  state_.mapScroll = to;
  emit mapScrolled();
}

void EditorDocument::setMapFileName(const std::string& path, MapNaming naming) {
  state_.mapFileName = path;
  emit mapFileNameChanged(naming);
}

void EditorDocument::setMapModified(bool modified) {
  state_.mainMap.modified = modified ? 1 : 0;
  emit modifiedChanged();
}

// The bank comes into use before the load is tried and stays so when it fails; the signals go out
// on Ok alone.
BankLoadResult EditorDocument::loadBank(int b, const std::vector<std::uint8_t>& bytes,
                                        const std::string& path, const FileStamp& stamp) {
  state_.curBank = static_cast<std::int8_t>(b);
  const BankLoadResult r = quillet::loadBank(state_, b, bytes, path, stamp);
  if (r == BankLoadResult::Ok) announceLoadedBank(b);
  return r;
}

BankLoadResult EditorDocument::loadBank(int b, std::vector<std::uint8_t>&& bytes,
                                        const std::string& path, const FileStamp& stamp) {
  state_.curBank = static_cast<std::int8_t>(b);
  // A named rvalue reference is an lvalue: without std::move the copying overload would be chosen.
  const BankLoadResult r = quillet::loadBank(state_, b, std::move(bytes), path, stamp);
  if (r == BankLoadResult::Ok) announceLoadedBank(b);
  return r;
}

void EditorDocument::announceLoadedBank(int b) {
  mode7_[b].holdsBank = false;
  state_.banks[b].modified = 0;
  emit bankLoaded(b);
  emit modifiedChanged();
}

bool EditorDocument::moveBankWindow(int b, std::uint64_t offset) {
  return announceMovedWindow(b, quillet::moveBankWindow(state_, b, offset));
}

bool EditorDocument::moveBankWindowBy(int b, std::int64_t delta) {
  return announceMovedWindow(b, quillet::moveBankWindowBy(state_, b, delta));
}

// sheetScroll belongs to the bank in use, so a move of the other bank's window leaves it alone.
// With 16 rows a scroll of 40 becomes 15; with no rows it becomes 0.
bool EditorDocument::announceMovedWindow(int b, bool moved) {
  if (!moved) return false;
  // A shorter window has fewer rows; the sheet never starts past its last one.
  if (b == state_.curBank) {
    const int rows = state_.banks[b].rows;
    state_.sheetScroll = std::clamp(state_.sheetScroll, 0, std::max(rows - 1, 0));
  }
  emit bankWindowMoved(b);
  return true;
}

void EditorDocument::setBankInUse(int b) {
  state_.curBank = static_cast<std::int8_t>(b);
  emit bankInUseChanged();
}

// A number out of range is ignored without a signal. The format is stored before the decoding,
// which takes it from the bank.
void EditorDocument::setTileFormat(int format) {
  EditorState& s = state_;
  if (format < 0 || format >= kTileFormatCount) return;
  const int b = s.curBank;
  s.chosenFormat = static_cast<std::uint8_t>(format);
  s.sheetScroll = 0;
  // A bank that is not loaded keeps its own format, the one a file opened into it is read in.
  if (s.bankLoaded(b)) {
    s.banks[b].format = static_cast<std::uint8_t>(format);
    redecodeBankInUse();
    arrangeSheet(s, b);
  }
  emit formatChanged();
}

// The order matters: the held tile is noted while the old pixels are still there, and followed
// once the new ones are decoded, since both compare it with the bank.
void EditorDocument::changeBankTiles(int b, const QList<int>& tiles,
                                     const std::function<void()>& change) {
  const HeldTileNote held = noteHeldTile(b, &tiles);
  change();
  // The pixels become what the bytes hold, as a save and a reopen would give them: a colour the
  // format cannot store shows as the colour its stored index stands for. Only the changed tiles
  // are decoded, runs of consecutive numbers at a time.
  clearBankTail(state_, b);
  // Tiles {4, 5, 6, 9} are decoded as 3 from 4 and 1 from 9. An unsorted list works too, just in
  // shorter runs.
  for (qsizetype i = 0; i < tiles.size();) {
    qsizetype j = i + 1;
    while (j < tiles.size() && tiles[j] == tiles[j - 1] + 1) ++j;
    decodeBankTiles(state_, b, tiles[i], static_cast<int>(j - i));
    i = j;
  }
  state_.banks[b].modified = 1;
  emit bankTilesChanged(b, tiles);
  emit modifiedChanged();
  followHeldTile(held);
}

// Untouched when b is not in use, the bank yields no tile for curTile, or that tile is not in the
// list; a null list stands for every tile.
EditorDocument::HeldTileNote EditorDocument::noteHeldTile(int b, const QList<int>* tiles) const {
  EditTile tile;
  if (b != state_.curBank || !bankTileAsEditTile(state_, tile)) return {};
  if (tiles && !tiles->contains(static_cast<int>(state_.curTile))) return {};
  return {true, editTileHasUnwrittenPixels(state_)};
}

void EditorDocument::followHeldTile(const HeldTileNote& note) {
  if (!note.touched) return;
  if (note.unwritten) {
    // A write-back of them leaves nothing unwritten to tell of.
    if (editTileHasUnwrittenPixels(state_)) emit editTileKept(state_.curTile);
    return;
  }
  EditTile tile;
  // An equal tile is not set again, which spares the listeners an editTileChanged.
  if (bankTileAsEditTile(state_, tile) && !(tile == state_.editTile())) setEditPixels(tile);
}

void EditorDocument::setBankModified(int b, bool modified) {
  state_.banks[b].modified = modified ? 1 : 0;
  emit modifiedChanged();
}

// Takes the row as given, unlike scrollMap; the caller keeps it in range.
void EditorDocument::scrollSheet(int firstRow) {
  state_.sheetScroll = firstRow;
  emit sheetScrolled();
}

void EditorDocument::nameBank(int b, const std::string& path) {
  state_.banks[b].fileName = path;
  state_.banks[b].untitled = false;
  emit bankFileNameChanged(b);
}

void EditorDocument::exchangeBank(int b, BankContents& other) {
  exchangeBankContents(state_, b, other);
  // The mark changes places along with the contents, so taking the exchange back restores it as
  // well.
  std::swap(mode7_[b].holdsBank, other.inMode7Image);
  // Whatever the sheet showed of the bank that went is wiped before the new one is drawn.
  if (!state_.sheetBuffer.empty()) {
    fill16(state_.sheetBuffer.data(), kSheetBackground,
           static_cast<std::int32_t>(state_.sheetBuffer.size()));
  }
  emit bankLoaded(b);
  // The map view is drawn with bank tiles, so it needs a full render too.
  emit mapReplaced();
  emit modifiedChanged();
}

// Record and marks are swapped before the first signal, as mapKind() depends on them when a
// listener asks.
void EditorDocument::exchangeMap(MapContents& other) {
  exchangeMapContents(state_, other);
  std::swap(nes_.record, other.nametable);
  for (int b = 0; b < 2; ++b) std::swap(mode7_[b].holdsMap, other.inMode7Image[b]);
  emit mapResized();
  emit mapReplaced();
  emit mapFileNameChanged(MapNaming::Opened);
  emit modifiedChanged();
}

void EditorDocument::exchangePalettes(PaletteContents& other) {
  exchangePaletteContents(state_, other);
  refreshPalette();
}

bool EditorDocument::redecodeBankInUse() {
  EditorState& s = state_;
  const int b = s.curBank;
  if (!s.bankLoaded(b)) return false;
  // Cleared first, so that a pixel the decoding does not reach shows nothing of the old contents.
  fill16(s.banks[b].pixels.data(), 0, static_cast<std::int32_t>(s.banks[b].pixels.size()));
  decodeBank(s, b);
  return true;
}

// Decodes before it emits, so listeners repaint from the new pixels; paletteChanged goes out even
// when no bank is loaded.
void EditorDocument::refreshPalette() {
  redecodeBankInUse();
  emit paletteChanged();
}

void EditorDocument::setPaletteSupport(bool on) {
  state_.paletteSupport = on;
  refreshPalette();
}

void EditorDocument::swapPalettes() {
  EditorState& s = state_;
  s.activePalette = s.usingDefaultPalette() ? s.loadedPalette.data() : defaultPalette.data();
  refreshPalette();
}

// The colours are overwritten in place: an activePalette pointing at loadedPalette shows them
// without being set again.
void EditorDocument::setLoadedPalette(const std::array<Color16, 256>& colours) {
  state_.loadedPalette = colours;
  refreshPalette();
}

void EditorDocument::setCurrentValue(std::uint16_t tile, std::uint16_t attr) {
  state_.curTile = tile;
  state_.curAttr = attr;
  emit currentValueChanged();
  emit currentValueEdited();
}

void EditorDocument::setEditPixels(const EditTile& tile) {
  state_.editPixels = tile.pixels;
  state_.editIndices = tile.indices;
  emit editTileChanged();
}

// Tile, attributes and pixels are all stored before the first signal, so no listener sees the new
// number with the old pixels. It leaves out currentValueEdited, which marks changes by hand.
void EditorDocument::pickTile(std::uint16_t tile, std::uint16_t attr, const EditTile* picked) {
  state_.curTile = tile;
  state_.curAttr = attr;
  if (picked) {
    state_.editPixels = picked->pixels;
    state_.editIndices = picked->indices;
  }
  emit currentValueChanged();
  emit editTileChanged();
}

// A block of one cell and a cursor at (-1, -1), outside any map, stand for no selection.
void EditorDocument::dropMapBlock() {
  state_.mapBlock = BlockSize{1, 1};
  state_.mapCursor = CellPos{-1, -1};
  emit mapBlockDropped();
}

void EditorDocument::dropViewerBlock() {
  state_.viewerBlock = BlockSize{1, 1};
  state_.viewerCursor = CellPos{-1, -1};
  emit viewerBlockDropped();
}

void EditorDocument::setViewScale(int scale) {
  state_.viewScale = static_cast<std::uint8_t>(scale);
  emit viewScaleChanged();
}

void EditorDocument::setShowGrid(bool on) {
  state_.showGrid = on;
  emit gridChanged();
}

void EditorDocument::setShowNesAreas(bool on) {
  state_.showNesAreas = on;
  emit gridChanged();
}

void EditorDocument::setShowUnusedTiles(bool on) {
  state_.showUnusedTiles = on;
  emit unusedTilesShadingChanged();
}

void EditorDocument::setSheetInCurrentPalette(bool on) {
  state_.sheetInCurrentPalette = on;
  emit sheetPaletteChoiceChanged();
}

void EditorDocument::noteSaved(const std::string& path) {
  emit saved(QString::fromStdString(path));
}

void EditorDocument::suggestMapSize(int cols, int rows) {
  emit mapSizeSuggested(cols, rows);
}

}  // namespace quillet
