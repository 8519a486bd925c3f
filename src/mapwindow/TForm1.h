#pragma once
// The main window: the map view, its scale and block cursor, map editing with mouse and keys,
// and the main menu. The file commands of the menu live with the file formats (files/commands)
// and the help commands with the help window (help/); all are members so they share the dialogs.
#include <QMainWindow>
#include <QMargins>

#include "platform/FileDialog.h"

class QAction;
class QActionGroup;
class QLabel;
class QStatusBar;

namespace quillet {

class MapView;

// How the question about an unsaved file ended.
enum class SaveOffer {
  GoOn,   // not modified, or answered No
  Saved,  // answered Yes and written
  Stop,   // Cancel, or a Yes whose save failed (its error shown): the operation must stop
};

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  TForm1();
  ~TForm1() override;

  // Start-up and shutdown.
  // Sets up the state; false after an allocation failed (its notice has been shown).
  bool FormCreate();
  // The shutdown questions and saves, then every buffer freed. False when the user cancelled
  // a question or a save failed: the editor stays open and nothing more is asked or freed.
  bool FormClose();
  void Exit1Click();

  // Map view and scale.
  void FormPaint();  // repaints the whole view, wiping the cursor frame
  void Ratio111Click(int tag);
  // Shows or hides the cell lines of the map view and the Tile Viewer.
  void ShowGrid1Click();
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
  void FormMouseDown(Qt::MouseButton button, int x, int y);
  void FormMouseMove(int x, int y);
  void FormKeyDown(int& key);

  // Tilemap files.
  void OpenMenuMap1Click();
  void SaveMenuMap1Click();
  void SaveMapAs1Click();
  // Tile files and formats.
  void TileFile11Click(int tag);
  void SaveMenuTiles1Click();
  void SwapTileFiles1Click();
  void NESBitplane1Click(int tag);
  // Checks the View menu's item of the format of the bank in use.
  void showBankFormat();
  // PNG export of the map as drawn and of the whole bank in use as an indexed sheet.
  void ExportMapPng1Click();
  void ExportSheetPng1Click();
  // Edit > Undo and Redo of the one history of the editor.
  void Undo1Click();
  void Redo1Click();
  // Palettes. myPalClick(true) is the menu item; myPalClick(false) the palette refresh.
  void NewMap1Click();
  void LoadPalFileClick();
  void SavePalFileClick();
  void SwapPalettes1Click();
  void myPalClick(bool fromMenu);
  // Help.
  void About1Click();
  void Contents1Click();

  // The shared dialogs of all file commands.
  FileDialog Open1{DialogKind::Open};
  FileDialog Save1{DialogKind::Save};

  // Controls, by their form names.
  MapView* VGA = nullptr;
  QStatusBar* TBar = nullptr;
  QLabel* TBarPanel0 = nullptr;
  QLabel* TBarPanel1 = nullptr;

  // Menu items, by their form names.
  QAction* OpenMenuMap1 = nullptr;
  QAction* TileFile11 = nullptr;
  QAction* TileFile21 = nullptr;
  QAction* NewMap1 = nullptr;
  QAction* LoadPalFile = nullptr;
  QAction* SavePalFile = nullptr;
  QAction* SaveMenuMap1 = nullptr;
  QAction* SaveMapAs1 = nullptr;
  QAction* SaveMenuTiles1 = nullptr;
  QAction* ExportMapPng1 = nullptr;
  QAction* ExportSheetPng1 = nullptr;
  QAction* Undo1 = nullptr;
  QAction* Redo1 = nullptr;
  QAction* Exit1 = nullptr;
  QAction* SwapTileFiles1 = nullptr;
  QAction* SwapPalettes1 = nullptr;
  QAction* myPal = nullptr;
  QAction* Ratio111 = nullptr;
  QAction* Ratio211 = nullptr;
  QAction* Ratio411 = nullptr;
  QAction* ShowGrid1 = nullptr;
  QAction* NESBitplane1 = nullptr;
  QAction* NESBitplane2 = nullptr;
  QAction* SNES2Bitplane = nullptr;
  QAction* SNES4Bitplane = nullptr;
  QAction* SNES8Bitplane = nullptr;
  QAction* SNESMode7 = nullptr;
  QAction* About1 = nullptr;
  QAction* Contents1 = nullptr;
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
  SaveOffer offerToSaveMap();
  // Set once the shutdown has freed the buffers; a later close asks nothing again.
  bool shutDown_ = false;
  // The frames of this window and of the Tile Viewer at the last arrangement.
  QMargins arrangedFrames_[2];
};

}  // namespace quillet
