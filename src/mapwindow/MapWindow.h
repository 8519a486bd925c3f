#pragma once
// The main window: the map view, its scale and block cursor, map editing with mouse and keys,
// and the main menu. The file commands of the menu live with the file formats (files/commands)
// and the help commands with the help window (help/); all are members so they share the dialogs.
#include <QMainWindow>
#include <QMargins>
#include <optional>

#include "core/Types.h"
#include "files/FileKind.h"
#include "platform/FileDialog.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QStatusBar;

namespace quillet {

class MapView;

// How the question about an unsaved file ended.
enum class SaveOffer {
  GoOn,   // not modified, or answered No
  Saved,  // answered Yes and written
  Stop,   // Cancel, or a Yes whose save failed (its error shown): the operation must stop
};

// How opening a file given by its path ended.
enum class OpenResult {
  Opened,
  Failed,   // the file could not be read (the command's message shown)
  Stopped,  // the question about unsaved work was cancelled: nothing changed
};

class MapWindow : public QMainWindow {
  Q_OBJECT
 public:
  MapWindow();
  ~MapWindow() override;

  // Start-up and shutdown.
  // Sets up the state; false after an allocation failed (its notice has been shown).
  bool setUp();
  // The shutdown questions and saves, then every buffer freed. False when the user cancelled
  // a question or a save failed: the editor stays open and nothing more is asked or freed.
  bool closeDown();
  void exit();

  // Map view and scale.
  void repaintAll();  // repaints the whole view, wiping the cursor frame
  void setViewScale(int tag);
  // Shows or hides the cell lines of the map view and the Tile Viewer.
  void toggleGrid();
  void moveCursor(int x, int y);
  void sizeCursorBlock(int x, int y);
  void showMapSize();
  void resetCursor();
  // renderTileMap(mapBuffer, mainMap, 320, MapMode).
  void renderMap();
  // The companion windows beside this one for the current scale, placed by the outer
  // rectangles the window system knows now.
  void arrangeCompanions();
  // Arranges the companions again whenever this window or the Tile Viewer turns out to have
  // another frame than the one they were arranged by: on X11 the window manager adds the
  // frames some time after the windows are shown.
  void followFrames();
  // The client area below the menu bar: the view and the status line.
  QSize clientSize() const;
  void setClientSize(int width, int height);

  // Map editing.
  void mousePressedAt(Qt::MouseButton button, int x, int y);
  void mouseMovedTo(int x, int y);
  void keyPressed(int& key);

  // Each open command is the dialog that chooses a path and the open of that path; the
  // command line, drops and the recent files use the second alone.
  // Tilemap files.
  void openTilemap();
  OpenResult openTilemapPath(const QString& path);
  void saveTilemap();
  void saveTilemapAs();
  // Tile files and formats.
  void openTileFile(int tag);
  // Opens `path` into bank b in `format`, or else in the format the file was last shown in.
  OpenResult openTileFilePath(int b, const QString& path,
                              std::optional<TileFormat> format = std::nullopt);
  void saveTileData();
  // Writes the bank in use to a file chosen in the dialog, which the bank then belongs to.
  void saveTileDataAs();
  void swapTileFiles();
  void setTileFormat(int tag);
  // Checks the View menu's item of the format of the bank in use.
  void showBankFormat();
  // PNG export of the map as drawn and of the whole bank in use as an indexed sheet.
  void exportMapPng();
  void exportSheetPng();
  // Edit > Undo and Redo of the one history of the editor.
  void undo();
  void redo();
  // Palettes. togglePaletteSupport() is the menu item; refreshPalette() the palette refresh.
  void loadZstPalette();
  OpenResult loadZstPalettePath(const QString& path);
  void loadPalFile();
  OpenResult loadPalFilePath(const QString& path);
  void savePalFile();
  void swapPalettes();
  void togglePaletteSupport();
  // Decodes the bank in use again through the palette in use and repaints every view.
  void refreshPalette();
  // Help.
  void showAbout();
  void showHelp();

  // Files given together (the command line, a drop), each opened by its kind in the plan's
  // order; a tile file in `format` when one is named. The loaded palette comes into use once
  // a palette of the plan has loaded.
  void openPlan(const OpenPlan& plan, std::optional<TileFormat> format = std::nullopt);
  // Files dropped on a window: the first tile file into `firstBank`; those past the two banks
  // are named in a notice.
  void openDroppedFiles(const std::vector<std::string>& paths, int firstBank);
  // `path` opened as `kind`; a tile file into `bank`.
  OpenResult openPath(FileKind kind, const QString& path, int bank,
                      std::optional<TileFormat> format = std::nullopt);
  // File > "Recent files": opens a listed file by its kind; one that fails leaves the list.
  void openRecentFile(const QString& path);
  void fillRecentFilesMenu();
  // The status line's second field: what lies under the pointer.
  void showPointerText(const QString& text);
  // The map cell under view position (x, y), or nothing off the map.
  void showPointerCell(int x, int y);

  // The shared dialogs of all file commands.
  FileDialog openDialog{DialogKind::Open};
  FileDialog saveDialog{DialogKind::Save};

  // Controls.
  MapView* mapView = nullptr;
  QStatusBar* statusLine = nullptr;
  QLabel* mapSizePanel = nullptr;
  QLabel* pointerPanel = nullptr;

  // Menu items.
  QAction* openTilemapAction = nullptr;
  QAction* tileFile1Action = nullptr;
  QAction* tileFile2Action = nullptr;
  QAction* loadZstPaletteAction = nullptr;
  QAction* loadPalFileAction = nullptr;
  QAction* savePalFileAction = nullptr;
  QAction* saveTilemapAction = nullptr;
  QAction* saveTilemapAsAction = nullptr;
  QAction* saveTileDataAction = nullptr;
  QAction* saveTileDataAsAction = nullptr;
  QMenu* recentFilesMenu = nullptr;
  QAction* exportMapPngAction = nullptr;
  QAction* exportSheetPngAction = nullptr;
  QAction* undoAction = nullptr;
  QAction* redoAction = nullptr;
  QAction* exitAction = nullptr;
  QAction* swapTileFilesAction = nullptr;
  QAction* swapPalettesAction = nullptr;
  QAction* paletteSupportAction = nullptr;
  QAction* scale1Action = nullptr;
  QAction* scale2Action = nullptr;
  QAction* scale4Action = nullptr;
  QAction* showGridAction = nullptr;
  // The six tile formats of the View menu, by format.
  QAction* formatActions[kTileFormatCount] = {};
  QAction* aboutAction = nullptr;
  QAction* helpContentsAction = nullptr;
  QActionGroup* formatGroup = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildMenu();
  void buildStatusBar();
  // Map editing at cell (cx, cy), which lies inside the map.
  void pickCell(int cx, int cy);
  void placeCell(int cx, int cy);
  // The shutdown questions for the banks and the map, also asked before a file replaces one.
  SaveOffer offerToSaveBank(int b);
  SaveOffer offerToSaveUnnamedBank(int b);
  SaveOffer offerToSaveMap();
  // The save dialog of tile data; the path chosen, or nothing when cancelled.
  std::optional<QString> chooseTileFileToSave();
  // Writes bank b to `path`, which becomes the bank's file; false when it could not be written.
  bool writeTileDataTo(int b, const QString& path);
  // The same with the menu's messages.
  void saveTileDataTo(int b, const QString& path);
  // Set once the shutdown has freed the buffers; a later close asks nothing again.
  bool shutDown_ = false;
  // The frames of this window and of the Tile Viewer at the last arrangement.
  QMargins arrangedFrames_[2];
};

}  // namespace quillet
