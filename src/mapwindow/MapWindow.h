#pragma once
// The main window: the map view, its scale and block cursor, map editing with mouse and keys,
// and the main menu, whose items run the commands of commands and help/. The window shows
// the document's map and follows its signals.
#include <QMainWindow>
#include <QPoint>

#include "core/Types.h"
#include "engine/RecolourCache.h"
#include "mapwindow/CompanionArrangement.h"
#include "platform/HeldInput.h"
#include "platform/StatusField.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QScrollBar;
class QStatusBar;

namespace quillet {

class MapView;

class EditHistory;
class EditorDocument;
class ExportCommands;
class FileOpening;
class HelpCommands;
class HelpWindow;
class ImportCommands;
class PaletteCommands;
class Platform;
class Settings;
class TileFileCommands;
class TilemapCommands;
class NesScreenCommands;
class Mode7Commands;

// The commands the menu runs, each over the document and the platform.
struct MenuCommands {
  TilemapCommands& tilemaps;
  TileFileCommands& tileFiles;
  PaletteCommands& palettes;
  ExportCommands& exports;
  ImportCommands& imports;
  HelpCommands& help;
  FileOpening& opening;
  NesScreenCommands& nesScreens;
  Mode7Commands& mode7;
};

class MapWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Shows and edits `document`; dialogs, notices and held keys go through `platform`, and the
  // recent list comes from `settings`.
  MapWindow(EditorDocument& document, Platform& platform, Settings& settings);

  // The status line below the view.
  static constexpr int kStatusHeight = 19;

  // Wires the menu's items to the commands.
  void connectCommands(const MenuCommands& commands);
  // The Tile Viewer and the Tile Editor, which the window keeps beside itself.
  void setCompanions(QWidget* tileViewer, QWidget* tileEditor);

  // Start-up and shutdown.
  // Sets up the state; false after an allocation failed (its notice has been shown).
  bool setUp();
  // The shutdown questions and saves, then every buffer freed. False when the user cancelled
  // a question or a save failed: the editor stays open and nothing more is asked or freed.
  bool closeDown();
  void exit();

  // Map view and scale.
  void repaintAll();  // repaints the whole view, wiping the cursor frame
  // Scale 0, 1 or 2 (1:1, 2:1, 4:1), as the state keeps it in viewScale; another is 0.
  void setViewScale(int scale);
  // Shows or hides the cell lines of the map view and the Tile Viewer.
  void toggleGrid();
  void moveCursor(int x, int y);
  void sizeCursorBlock(int x, int y);
  void showMapSize();
  // The map view from its first visible cell: renderMapView (state/MapViewRendering.h).
  void renderMap();

  // Scrolling a map larger than the view (MapScrolling.cpp). The view shows up to 40 x 30 cells
  // of the map from mapScroll on; the scroll bars are shown only for a direction in which the
  // map is larger, outside the view's area, the window growing by them.
  void scrollMapBy(int cols, int rows);
  // After the map's size changed: the scroll bars' ranges and visibility (and with them the
  // window's size and the companions' places), the status line's first visible cell.
  void fitMapScroll();
  // A turn of the mouse wheel over the view (Shift turns it across).
  void wheelTurned(QPoint angleDelta, bool across);
  // Ctrl+wheel at view position `at`: each notch away from the user the next larger scale,
  // towards the user the next smaller one. The map cell under the pointer stays under it: the
  // map scrolls where it can, the pointer moves with the cell where it cannot. The companions
  // follow only while they sit where the editor placed them (WheelZoom.cpp).
  void wheelZoomed(int delta, QPoint at);
  // Option > "Next palette number" (step 1) and "Previous palette number" (-1): the current
  // value's palette number, wrapping at the map's palettes (4 for a nametable, else 8).
  void stepPaletteNumber(int step);
  // Edit > "Replace tile in map..." and "Remove duplicate tiles" (mapwindow/TileUsageMenu.cpp).
  void replaceTileInMap();
  void removeDuplicateTiles();

  // The companion windows beside this one for the current scale, placed by the outer
  // rectangles the window system knows now.
  void arrangeCompanions();
  // The same for the companions the user has not moved (CompanionArrangement::arrangeUnmoved).
  void followCompanions();
  // Arranges the companions again while the window manager is still putting the frames around
  // the windows just shown (CompanionArrangement::follow).
  void followFrames();
  const CompanionArrangement& arrangement() const { return arrangement_; }
  // The client area below the menu bar: the view and the status line.
  QSize clientSize() const;
  void setClientSize(int width, int height);

  // Map editing.
  void mousePressedAt(Qt::MouseButton button, int x, int y);
  // A move with what the mouse event says is held, or (without one) what is held now.
  void mouseMovedTo(int x, int y, HeldInput held);
  void mouseMovedTo(int x, int y);
  // The size and scroll keys (those of mapWindowInputs); false for any other key, or any key
  // while Ctrl is held.
  bool keyPressed(int key);

  // Checks the View menu's item of the format chosen last (one check mark for both banks).
  void showCheckedFormat();
  // File > "Recent files" as the list is now.
  void fillRecentFilesMenu();

  // The status line's second field: what lies under the pointer, and the other words of the
  // editor's own (a save's path, a tile's uses, a ROM's CHR). All of it only while View >
  // "Pointer readout in the status line" is on; off, the field is 50 wide and stays empty.
  void showPointerText(const QString& text);
  void setPointerReadout(bool on);
  // The map cell under view position (x, y), or nothing off the map: the pointer moved there.
  // The field follows the cell under that position until the pointer moves over the Tile
  // Viewer.
  void showPointerCell(int x, int y);
  // "Saved to 'path'" in the same field, until the pointer tells something else.
  void showSavedPath(const QString& path);
  // The Tile Viewer's text for the tile under the pointer, which moved over it: the field
  // follows the Tile Viewer from now on.
  void showViewerPointerText(const QString& text);
  // The Tile Viewer's text for what now lies under its still pointer; taken while the field
  // follows the Tile Viewer.
  void followViewerPointerText(const QString& text);
  // Help > "Keyboard and mouse", listing the keys as they are now (mapwindow/KeyGuide.cpp).
  void showKeyGuide();

  // Controls.
  MapView* mapView = nullptr;
  QScrollBar* mapColsScrollBar = nullptr;  // across, below the view
  QScrollBar* mapRowsScrollBar = nullptr;  // down, right of the view
  QStatusBar* statusLine = nullptr;
  QLabel* mapSizePanel = nullptr;
  // Shown only while the map is larger than the view: its first visible cell, "col,row".
  QLabel* firstCellPanel = nullptr;
  StatusField* pointerPanel = nullptr;

  // Menu items.
  QAction* openTilemapAction = nullptr;
  QAction* tileFile1Action = nullptr;
  QAction* tileFile2Action = nullptr;
  QAction* openMode7ImageAction = nullptr;
  QAction* loadZstPaletteAction = nullptr;
  QAction* loadPalFileAction = nullptr;
  QAction* savePalFileAction = nullptr;
  QAction* loadCgramAction = nullptr;
  QAction* saveCgramAction = nullptr;
  QAction* loadPaintPaletteAction = nullptr;
  QAction* savePaintPaletteAction = nullptr;
  QAction* saveTilemapAction = nullptr;
  QAction* saveTilemapAsAction = nullptr;
  QAction* saveTileDataAction = nullptr;
  QAction* tileFileOffsetAction = nullptr;
  QAction* mapLayoutAction = nullptr;
  QAction* mapSizeFromFileAction = nullptr;  // Option > "Map size from file"
  QAction* saveTileDataAsAction = nullptr;
  QMenu* recentFilesMenu = nullptr;
  QAction* exportMapPngAction = nullptr;
  QAction* exportSheetPngAction = nullptr;
  QAction* importSheetPngAction = nullptr;
  QAction* importPictureAction = nullptr;
  QAction* loadPalettePngAction = nullptr;
  QAction* undoAction = nullptr;
  QAction* redoAction = nullptr;
  QAction* replaceTileAction = nullptr;
  QAction* removeDuplicatesAction = nullptr;
  QAction* exitAction = nullptr;
  QAction* swapTileFilesAction = nullptr;
  QAction* swapPalettesAction = nullptr;
  QAction* paletteSupportAction = nullptr;
  QAction* scale1Action = nullptr;
  QAction* scale2Action = nullptr;
  QAction* scale4Action = nullptr;
  QAction* showGridAction = nullptr;
  // Checked while the view, the dialog folders and the tile formats are kept for the next
  // session; the editor's start wires it to its settings.
  QAction* rememberSettingsAction = nullptr;
  QAction* standardKeysAction = nullptr;  // Option > "Keyboard: standard shortcuts"
  QAction* toolPointerAction = nullptr;   // Option > "Drawing tool as the pointer"
  // The six tile formats of the View menu, by format.
  QAction* formatActions[kTileFormatCount] = {};
  QAction* showUnusedTilesAction = nullptr;  // View > "Show unused tiles"
  QAction* pointerReadoutAction = nullptr;   // View > "Pointer readout in the status line"
  QAction* viewerInPaletteAction = nullptr;  // View > "Tile Viewer in the current palette"
  QAction* nextPaletteNumberAction = nullptr;
  QAction* previousPaletteNumberAction = nullptr;
  // View > "Tile Viewer 2 : 1"; the editor's start wires it to the Tile Viewer.
  QAction* viewerDoubleSizeAction = nullptr;
  QAction* aboutAction = nullptr;
  QAction* helpContentsAction = nullptr;
  QAction* keyGuideAction = nullptr;      // Help > "Keyboard and mouse"
  QAction* wrapHelpTextAction = nullptr;  // Help > "Wrap help text to the window"
  HelpWindow* keyGuide = nullptr;         // its window, made when first shown
  // File > "NES screens" and Option > "Show NES attribute areas".
  QMenu* nesScreensMenu = nullptr;
  QAction* openNametableAction = nullptr;
  QAction* openRomChrAction = nullptr;  // "Open CHR of an NES ROM..."
  QAction* saveNametableAction = nullptr;
  QAction* saveNametableAsAction = nullptr;
  QAction* loadNesPaletteAction = nullptr;
  QAction* loadMasterPaletteAction = nullptr;
  QAction* saveNesPaletteAction = nullptr;
  QAction* showNesAreasAction = nullptr;
  QActionGroup* formatGroup = nullptr;

 signals:
  // The shutdown has freed the buffers: nothing may paint from them any more.
  void closedDown();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildMenu();
  // The client size, the state's scale and a repaint for scale 0, 1 or 2; no companion moves.
  void resizeForScale(int scale);
  void buildStatusBar();
  // The view and its two scroll bars in the central widget.
  void buildMapArea();
  // Places the view (width x height) and the scroll bars that are shown; the area's size.
  QSize layOutMapArea(int width, int height);
  void showFirstVisibleCell();
  // One font for the status line's fields, fitted so that the widest text of each fits its
  // field at 1:1: the map size, the first visible cell and what a cell under the pointer gives.
  void fitStatusFont();
  // Map editing at cell (cx, cy), which lies inside the map.
  void pickCell(int cx, int cy);
  void placeCell(int cx, int cy);
  // The size keys on a map read in a layout: the same bytes read at the new size, one step.
  bool resizeShapedMap(int key);
  // The document's signals, each answered by re-rendering and repainting what it changed.
  void followDocument();
  // The map rendered afresh over the background and the whole view repainted.
  void showWholeMap();
  // The field tells the cell now under the pointer's last view position, while it follows the
  // map: after a place, an undo, a scroll or a size change under a still pointer.
  void followPointerCell();

  EditorDocument& document_;
  EditHistory& history_;
  Platform& platform_;
  Settings& settings_;
  // Set by connectCommands: File > "Recent files" opens through it.
  FileOpening* opening_ = nullptr;
  // Set once the shutdown has freed the buffers; a later close asks nothing again.
  bool shutDown_ = false;
  // What a fine-grained wheel turned short of a whole cell.
  int wheelRest_ = 0;
  int zoomRest_ = 0;
  // The first visible cell the view was last drawn from.
  CellPos shownScroll_{0, 0};
  // Whether the pointer field tells the map cell under mapPointer_ (the view position of the
  // last move over the map) rather than the Tile Viewer's tile.
  bool pointerOnMap_ = false;
  bool pointerReadout_ = false;  // View > "Pointer readout in the status line"
  QPoint mapPointer_;
  // The status line's last hint of the shape an opened file holds.
  QString sizeHint_;
  CompanionArrangement arrangement_;
  // The map view's recoloured tiles, kept between its renders.
  RecolourCache recolourCache_;
};

}  // namespace quillet
