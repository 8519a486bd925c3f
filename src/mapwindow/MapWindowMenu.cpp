// The main menu: its items with their captions, shortcuts, tags and checks, each wired to the
// handler that runs it.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "core/EditorState.h"
#include "mapwindow/MapWindow.h"
#include "undo/EditHistory.h"

namespace quillet {
namespace {

QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                 const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(shortcut);
  // The shortcuts belong to the main window whichever of its widgets has the focus.
  action->setShortcutContext(Qt::WindowShortcut);
  return action;
}

}  // namespace

void MapWindow::buildMenu() {
  QMenuBar* bar = menuBar();

  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("fileMenu"));
  openTilemapAction = addItem(file, "openTilemapAction", QStringLiteral("&Open tilemap"),
                              QKeySequence(Qt::CTRL | Qt::Key_O));
  QMenu* tiles = file->addMenu(QStringLiteral("Open &tiles file"));
  tiles->setObjectName(QStringLiteral("openTilesMenu"));
  tileFile1Action = addItem(tiles, "tileFile1Action", QStringLiteral("Tile File #1"));
  tileFile1Action->setData(0);
  tileFile2Action = addItem(tiles, "tileFile2Action", QStringLiteral("Tile File #2"));
  tileFile2Action->setData(1);
  recentFilesMenu = file->addMenu(QStringLiteral("Recent files"));
  recentFilesMenu->setObjectName(QStringLiteral("recentFilesMenu"));
  // Filled anew each time the File menu opens, so it always shows the list as it is now.
  connect(file, &QMenu::aboutToShow, this, [this] { fillRecentFilesMenu(); });
  file->addSeparator();
  loadZstPaletteAction =
      addItem(file, "loadZstPaletteAction", QStringLiteral("&Load Palette from ZST file"),
              QKeySequence(Qt::CTRL | Qt::Key_Z));
  loadPalFileAction =
      addItem(file, "loadPalFileAction", QStringLiteral("&Load palette from *.PAL file"),
              QKeySequence(Qt::CTRL | Qt::Key_L));
  savePalFileAction =
      addItem(file, "savePalFileAction", QStringLiteral("Save &current Palette data to *.PAL file"),
              QKeySequence(Qt::CTRL | Qt::Key_C));
  file->addSeparator();
  saveTilemapAction = addItem(file, "saveTilemapAction", QStringLiteral("&Save tile&map"),
                              QKeySequence(Qt::CTRL | Qt::Key_S));
  saveTilemapAsAction = addItem(file, "saveTilemapAsAction", QStringLiteral("Save tilemap &As..."),
                                QKeySequence(Qt::CTRL | Qt::Key_A));
  saveTileDataAction = addItem(file, "saveTileDataAction", QStringLiteral("Save &tile data"),
                               QKeySequence(Qt::CTRL | Qt::Key_T));
  saveTileDataAsAction =
      addItem(file, "saveTileDataAsAction", QStringLiteral("Save tile data as..."));
  exportMapPngAction = addItem(file, "exportMapPngAction", QStringLiteral("E&xport map as PNG..."));
  exportSheetPngAction =
      addItem(file, "exportSheetPngAction", QStringLiteral("Export tile &sheet as PNG..."));
  file->addSeparator();
  exitAction =
      addItem(file, "exitAction", QStringLiteral("E&xit"), QKeySequence(Qt::ALT | Qt::Key_X));

  // Ctrl+Z and Ctrl+Y are taken (a save-state palette) or unsafe here. The history is the
  // whole editor's, so its keys work in all of its windows.
  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(QStringLiteral("editMenu"));
  undoAction = addItem(edit, "undoAction", QStringLiteral("&Undo"),
                       QKeySequence(Qt::ALT | Qt::Key_Backspace));
  redoAction = addItem(edit, "redoAction", QStringLiteral("&Redo"),
                       QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));
  for (QAction* a : {undoAction, redoAction}) a->setShortcutContext(Qt::ApplicationShortcut);
  (new EditHistory(this))->showIn(undoAction, redoAction);

  QMenu* option = bar->addMenu(QStringLiteral("&Option"));
  option->setObjectName(QStringLiteral("optionMenu"));
  swapTileFilesAction = addItem(option, "swapTileFilesAction", QStringLiteral("Swap Tile Files"),
                                QKeySequence(Qt::Key_Tab));
  option->addSeparator();
  swapPalettesAction = addItem(option, "swapPalettesAction", QStringLiteral("Swap Color &Palettes"),
                               QKeySequence(Qt::CTRL | Qt::Key_P));
  paletteSupportAction =
      addItem(option, "paletteSupportAction", QStringLiteral("Enable Palette support"),
              QKeySequence(Qt::CTRL | Qt::Key_E));
  paletteSupportAction->setCheckable(true);
  paletteSupportAction->setChecked(true);
  option->addSeparator();
  QMenu* size = option->addMenu(QStringLiteral("Tile Map Window Size"));
  size->setObjectName(QStringLiteral("windowSizeMenu"));
  scale1Action = addItem(size, "scale1Action", QStringLiteral("Ratio 1 : 1"),
                         QKeySequence(Qt::ALT | Qt::Key_1));
  scale1Action->setData(0);
  scale2Action = addItem(size, "scale2Action", QStringLiteral("Ratio 2 : 1"),
                         QKeySequence(Qt::ALT | Qt::Key_2));
  scale2Action->setData(1);
  scale4Action = addItem(size, "scale4Action", QStringLiteral("Ratio 4 : 1"),
                         QKeySequence(Qt::ALT | Qt::Key_4));
  scale4Action->setData(2);
  showGridAction = addItem(option, "showGridAction", QStringLiteral("Show &Grid"),
                           QKeySequence(Qt::CTRL | Qt::Key_G));
  showGridAction->setCheckable(true);

  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("viewMenu"));
  formatGroup = new QActionGroup(this);
  formatGroup->setExclusive(true);
  // In the order of the formats, so that an action's tag is its format.
  static constexpr const char* kFormatCaptions[kTileFormatCount] = {
      "N.E.S 1-Bitplane", "N.E.S 2-Bitplane", "SNES 2-Bitplane",
      "SNES 4-Bitplane",  "SNES 8-Bitplane",  "SNES Mode-7",
  };
  for (int format = 0; format < kTileFormatCount; ++format) {
    const QByteArray name = "formatAction" + QByteArray::number(format);
    QAction* a = addItem(view, name.constData(), QString::fromLatin1(kFormatCaptions[format]));
    a->setCheckable(true);
    a->setData(format);
    formatGroup->addAction(a);
    formatActions[format] = a;
  }
  formatActions[NesOneBitplane]->setChecked(true);

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("helpMenu"));
  aboutAction = addItem(help, "aboutAction", QStringLiteral("About..."));
  helpContentsAction =
      addItem(help, "helpContentsAction", QStringLiteral("Contents"), QKeySequence(Qt::Key_F1));
  // F1 opens the help from whichever of the editor's windows is active.
  helpContentsAction->setShortcutContext(Qt::ApplicationShortcut);

  // Handlers. Items that share one handler pass their Tag.
  connect(openTilemapAction, &QAction::triggered, this, [this] { openTilemap(); });
  for (QAction* a : {tileFile1Action, tileFile2Action}) {
    connect(a, &QAction::triggered, this, [this, a] { openTileFile(a->data().toInt()); });
  }
  connect(loadZstPaletteAction, &QAction::triggered, this, [this] { loadZstPalette(); });
  connect(loadPalFileAction, &QAction::triggered, this, [this] { loadPalFile(); });
  connect(savePalFileAction, &QAction::triggered, this, [this] { savePalFile(); });
  connect(saveTilemapAction, &QAction::triggered, this, [this] { saveTilemap(); });
  connect(saveTilemapAsAction, &QAction::triggered, this, [this] { saveTilemapAs(); });
  connect(saveTileDataAction, &QAction::triggered, this, [this] { saveTileData(); });
  connect(saveTileDataAsAction, &QAction::triggered, this, [this] { saveTileDataAs(); });
  connect(exportMapPngAction, &QAction::triggered, this, [this] { exportMapPng(); });
  connect(exportSheetPngAction, &QAction::triggered, this, [this] { exportSheetPng(); });
  connect(undoAction, &QAction::triggered, this, [this] { undo(); });
  connect(redoAction, &QAction::triggered, this, [this] { redo(); });
  connect(exitAction, &QAction::triggered, this, [this] { exit(); });
  connect(swapTileFilesAction, &QAction::triggered, this, [this] { swapTileFiles(); });
  connect(swapPalettesAction, &QAction::triggered, this, [this] { swapPalettes(); });
  connect(paletteSupportAction, &QAction::triggered, this, [this] { togglePaletteSupport(); });
  for (QAction* a : {scale1Action, scale2Action, scale4Action}) {
    connect(a, &QAction::triggered, this, [this, a] { setViewScale(a->data().toInt()); });
  }
  connect(showGridAction, &QAction::triggered, this, [this] { toggleGrid(); });
  for (QAction* a : formatGroup->actions()) {
    connect(a, &QAction::triggered, this, [this, a] { setTileFormat(a->data().toInt()); });
  }
  connect(aboutAction, &QAction::triggered, this, [this] { showAbout(); });
  connect(helpContentsAction, &QAction::triggered, this, [this] { showHelp(); });
}

void MapWindow::showBankFormat() {
  const int format = editor().tileBanks[editor().curBank].format;
  for (QAction* item : formatGroup->actions()) {
    if (item->data().toInt() == format) item->setChecked(true);
  }
}

}  // namespace quillet
