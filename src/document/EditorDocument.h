#pragma once
// The editor's document: the plain state of core/ behind a QObject that announces each change.
// Whatever changes the map, the banks, the palettes, the current value, the Tile Editor's tile
// or the shared view settings does it through these methods; the windows listen to the signals
// and re-render and repaint what they show of it. Reading goes straight to state(). The document
// owns its state and its undo history; whoever makes one hands it to the windows and commands.
#include <QList>
#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/EditorState.h"
#include "document/DocumentParts.h"
#include "document/EditHistory.h"
#include "document/MapKinds.h"
#include "engine/Renderer.h"
#include "formats/NesNametable.h"
#include "state/MapShaping.h"
#include "state/Mode7Image.h"
#include "state/NesScreen.h"
#include "state/TileFile.h"

namespace quillet {

// One map entry to write: its index in mainMap.entries and its new value.
struct MapWrite {
  std::int32_t index;
  MapEntry value;
};

// How a change of the map's file name came about; the map window's caption tells it.
enum class MapNaming { Opened, SavedAs, Chosen };

// The largest first visible cell of the map view over `map`: none past the point where the
// view's last cell is the map's last; (0, 0) for a map that fits the view.
CellPos largestFirstVisibleCell(const TileMap& map);
// `first` kept between (0, 0) and largestFirstVisibleCell(map).
CellPos clampedFirstCell(const TileMap& map, CellPos first);

class EditorDocument : public QObject {
  Q_OBJECT
 public:
  explicit EditorDocument(QObject* parent = nullptr);

  EditorState& state() { return state_; }
  const EditorState& state() const { return state_; }
  // The undo history of this document's edits.
  EditHistory& history() { return history_; }
  // The nametable's record and the NES palette (state/NesScreen.h).
  NesScreen& nes() { return nes_; }
  const NesScreen& nes() const { return nes_; }
  // The Mode 7 video memory images the banks' tiles (and the map) were read from. A tilemap or
  // nametable read into the map, or a tile file into a bank, takes its half out of its image.
  Mode7Images& mode7() { return mode7_; }
  const Mode7Images& mode7() const { return mode7_; }
  // The rules of the kind of map the document holds now.
  const MapKindRules& mapKind() const { return kinds_.current(); }

  // The map.
  // Writes the entries (indices inside the map) and marks the map modified.
  void writeMapEntries(const std::vector<MapWrite>& writes);
  // The undo of writes into cells a shaped map's file did not hold: it holds `held` again.
  void restoreMapHeldCells(const HeldCells& held);
  // The size keys: the map's cols and rows; the modified flag stays as it is. The first
  // visible cell is kept inside the map.
  void resizeMap(int cols, int rows);
  // The bytes of a tilemap file read from `path` become the map, unmodified, shown from its
  // first cell; what the save gives back is noted in mapLoadRecord. False, with nothing
  // changed, when those notes cannot be held. `stamp` is the file's as read.
  bool loadTilemap(const std::string& path, const std::vector<std::uint8_t>& bytes,
                   const FileStamp& stamp = {});
  // The cells of a nametable file read from `path` become the map, unmodified, shown from its
  // first cell; the map is a nametable from now on, until a tilemap is opened. `stamp` is the
  // file's as read.
  void loadNametable(const std::string& path, const NametableOpen& opened, const FileStamp& stamp);
  // The map read in another shape ("Map size and layout..."): the state's map and `other`
  // change places, so the same call with the same `other` takes it back.
  void exchangeMapShape(MapShapeContents& other);
  // The map view's first visible cell (clamped to the map); nothing when it is there already.
  void scrollMap(CellPos first);
  // `path` names the map; Save As calls it with the unchanged name after a cancelled dialog.
  void setMapFileName(const std::string& path, MapNaming naming);
  void setMapModified(bool modified);

  // The banks.
  // Bank b becomes the bank in use and gets the file's bytes; on a failure its notice decides.
  BankLoadResult loadBank(int b, const std::vector<std::uint8_t>& bytes, const std::string& path,
                          const FileStamp& stamp = {});
  // The same, taking the file's bytes over instead of copying them.
  BankLoadResult loadBank(int b, std::vector<std::uint8_t>&& bytes, const std::string& path,
                          const FileStamp& stamp = {});
  // The window of loaded bank b over its file moved to `offset` or by `delta` bytes, clamped
  // to the file (state/TileWindow.h): the bank decoded anew there, sheetScroll kept inside its
  // rows. False when the window did not move.
  bool moveBankWindow(int b, std::uint64_t offset);
  bool moveBankWindowBy(int b, std::int64_t delta);
  void setBankInUse(int b);
  // The View menu's choice: the check mark moves to `format`, and a loaded bank in use is
  // decoded and arranged again in it; a bank not loaded keeps its format.
  void setTileFormat(int format);
  // Runs `change` on the pixels and bytes of bank b's `tiles`, decodes those tiles again from
  // their bytes and marks the bank modified.
  void changeBankTiles(int b, const QList<int>& tiles, const std::function<void()>& change);
  void setBankModified(int b, bool modified);
  void scrollSheet(int firstRow);
  // A bank without a name gets the one its first save chose.
  void nameBank(int b, const std::string& path);

  // An import's replacement of a whole part: the state's part and `other` change places, so the
  // same call with the same `other` takes the replacement back.
  void exchangeBank(int b, BankContents& other);
  void exchangeMap(MapContents& other);
  // The palette in use may change: the bank in use is decoded again through it.
  void exchangePalettes(PaletteContents& other);

  // The palettes: each decodes the bank in use again through the palette in use.
  void refreshPalette();
  void setPaletteSupport(bool on);
  void swapPalettes();
  void setLoadedPalette(const std::array<Color16, 256>& colours);

  // The current Map Value, the Tile Editor's tile and its drawing colours.
  void setCurrentValue(std::uint16_t tile, std::uint16_t attr);
  void setEditPixels(const EditTile& tile);
  // The Tile Editor's tile around a change of bank b's tiles (`tiles`; every tile when none):
  // note it before the change, follow it after. A tile without unwritten pixels becomes the
  // bank's changed tile; one with unwritten pixels keeps them, and editTileKept says so.
  struct HeldTileNote {
    bool touched = false;    // the bank in use held tile curTile, among the changed tiles
    bool unwritten = false;  // and the Tile Editor's tile held pixels that tile did not
  };
  HeldTileNote noteHeldTile(int b, const QList<int>* tiles = nullptr) const;
  void followHeldTile(const HeldTileNote& note);
  // A pick replaces the current value and the Tile Editor's tile (with `picked`; none keeps
  // the tile). The views make it through a PickTileStep, so that undo brings the old back.
  void pickTile(std::uint16_t tile, std::uint16_t attr, const EditTile* picked);
  // The two windows' block selections exclude each other: a pick in one drops the other's.
  void dropMapBlock();
  void dropViewerBlock();

  // The view settings several windows show.
  void setViewScale(int scale);
  void setShowGrid(bool on);
  // The lines around the NES attribute areas over the map view.
  void setShowNesAreas(bool on);
  // The shading of the Tile Viewer's tiles that no map cell draws.
  void setShowUnusedTiles(bool on);
  // The Tile Viewer's sheet in the current value's palette number.
  void setSheetInCurrentPalette(bool on);

  // A save wrote the file at `path`: the map window's status line tells where.
  void noteSaved(const std::string& path);
  // A command's word for the map window's status line (as a tile file's parts after its open).
  void noteStatus(const QString& text) { emit statusNoted(text); }
  // The tilemap file just opened holds a map of cols x rows: the status line tells it.
  void suggestMapSize(int cols, int rows);

 signals:
  void mapCellsChanged(CellRect cells);
  void mapResized();
  // The map view's first visible cell changed.
  void mapScrolled();
  // A new map, or a full re-render of the map needed.
  void mapReplaced();
  void mapFileNameChanged(MapNaming naming);
  void modifiedChanged();
  void bankTilesChanged(int bank, const QList<int>& tiles);
  void bankLoaded(int bank);
  // The bank's window moved over its file: other bytes, decoded anew.
  void bankWindowMoved(int bank);
  void bankInUseChanged();
  void bankFileNameChanged(int bank);
  void formatChanged();
  void sheetScrolled();
  void paletteChanged();
  void currentValueChanged();
  // The current value was changed by hand (an attribute button), not by a pick.
  void currentValueEdited();
  void editTileChanged();
  // A change of the bank left the Tile Editor's unwritten pixels of `tile` in place.
  void editTileKept(int tile);
  void mapBlockDropped();
  void viewerBlockDropped();
  void viewScaleChanged();
  void gridChanged();
  void unusedTilesShadingChanged();
  void sheetPaletteChoiceChanged();
  void saved(const QString& path);
  void statusNoted(const QString& text);
  void mapSizeSuggested(int cols, int rows);

 private:
  // Clears and decodes the bank in use again; false when it is not loaded.
  bool redecodeBankInUse();
  // What a loadBank that worked announces.
  void announceLoadedBank(int b);
  // After a move of bank b's window.
  bool announceMovedWindow(int b, bool moved);

  EditorState state_;
  EditHistory history_;
  NesScreen nes_;
  Mode7Images mode7_;
  MapKinds kinds_{state_, nes_, mode7_};
};

}  // namespace quillet
