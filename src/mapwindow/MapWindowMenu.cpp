// The main menu: its items with their captions, shortcuts, tags and checks, each wired to the
// command or the window operation that runs it.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "commands/ExportCommands.h"
#include "commands/FileOpening.h"
#include "commands/ImportCommands.h"
#include "commands/Mode7Commands.h"
#include "commands/NesScreenCommands.h"
#include "commands/PaletteCommands.h"
#include "commands/TileFileCommands.h"
#include "commands/TilemapCommands.h"
#include "core/EditorState.h"
#include "document/EditHistory.h"
#include "document/EditorDocument.h"
#include "help/HelpCommands.h"
#include "mapwindow/MapWindow.h"
#include "mapwindow/StandardShortcuts.h"
#include "platform/FileNames.h"
#include "platform/Settings.h"
#include "tileviewer/TileSelectionEdits.h"

namespace quillet {
namespace {

// Creates the action inside `menu`, which owns it, so the pointers kept in the window must not be
// deleted by hand. `name` becomes the object name, under which code holding only the window can
// look the action up. Without a `shortcut` the empty key sequence leaves the item with no key. A
// caller that needs a wider shortcut context than the window sets it on the returned action
// afterwards, as undo, redo and the help contents do.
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

// Creates every action before any command exists: only the window's, the document's and the
// history's own operations are connected here. connectCommands dereferences these actions and
// formatGroup, so this has to run first. Checkable items whose slot takes the new value use
// `toggled`, which also fires when code sets the check. Items whose slot flips or applies
// something itself use `triggered`, which setChecked does not emit.
void MapWindow::buildMenu() {
  // menuBar() creates the bar on first use and the window owns it, so nothing here needs freeing.
  QMenuBar* bar = menuBar();
  // The items added to a menu take letters its first items do not have (File: O, T, L, C, S, M,
  // A and X; Option: P), so that a letter in an open menu still reaches the item it always did.
  // The palette formats' items: W, V, J and G.

  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("fileMenu"));
  openTilemapAction = addItem(file, "openTilemapAction", QStringLiteral("&Open tilemap"),
                              QKeySequence(Qt::CTRL | Qt::Key_O));
  QMenu* tiles = file->addMenu(QStringLiteral("Open &tiles file"));
  tiles->setObjectName(QStringLiteral("openTilesMenu"));
  tileFile1Action = addItem(tiles, "tileFile1Action", QStringLiteral("Tile File #1"));
  // The tag is the argument connectCommands passes to TileFileCommands::open: 0 for file #1, 1 for
  // file #2. The caption's number is therefore one more than the tag.
  tileFile1Action->setData(0);
  tileFile2Action = addItem(tiles, "tileFile2Action", QStringLiteral("Tile File #2"));
  tileFile2Action->setData(1);
  // No letter: the File menu has none left.
  openMode7ImageAction =
      addItem(file, "openMode7ImageAction", QStringLiteral("Open Mode 7 video memory image..."));
  // Stays empty until the File menu is about to show. Filling it on the parent's signal rather
  // than its own lets the entry already be enabled or greyed when the user sees it.
  recentFilesMenu = file->addMenu(QStringLiteral("&Recent files"));
  recentFilesMenu->setObjectName(QStringLiteral("recentFilesMenu"));
  // Filled anew each time the File menu opens, so that it shows the list as it is now.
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
  loadCgramAction =
      addItem(file, "loadCgramAction", QStringLiteral("Load SNES palette (CGRAM &words)..."));
  saveCgramAction =
      addItem(file, "saveCgramAction", QStringLiteral("Sa&ve palette as CGRAM words..."));
  loadPaintPaletteAction = addItem(file, "loadPaintPaletteAction",
                                   QStringLiteral("Load palette from &JASC, GIMP or ACT file..."));
  savePaintPaletteAction = addItem(file, "savePaintPaletteAction",
                                   QStringLiteral("Save palette as JASC, &GIMP or ACT file..."));
  file->addSeparator();
  saveTilemapAction = addItem(file, "saveTilemapAction", QStringLiteral("&Save tile&map"),
                              QKeySequence(Qt::CTRL | Qt::Key_S));
  saveTilemapAsAction = addItem(file, "saveTilemapAsAction", QStringLiteral("Save tilemap &As..."),
                                QKeySequence(Qt::CTRL | Qt::Key_A));
  saveTileDataAction = addItem(file, "saveTileDataAction", QStringLiteral("Save &tile data"),
                               QKeySequence(Qt::CTRL | Qt::Key_T));
  saveTileDataAsAction =
      addItem(file, "saveTileDataAsAction", QStringLiteral("Save tile &data as..."));
  exportMapPngAction = addItem(file, "exportMapPngAction", QStringLiteral("&Export map as PNG..."));
  exportSheetPngAction =
      addItem(file, "exportSheetPngAction", QStringLiteral("Export tile s&heet as PNG..."));
  importSheetPngAction =
      addItem(file, "importSheetPngAction", QStringLiteral("&Import tile sheet from PNG..."));
  importPictureAction =
      addItem(file, "importPictureAction", QStringLiteral("Import &picture as tiles and map..."));
  loadPalettePngAction =
      addItem(file, "loadPalettePngAction", QStringLiteral("Load palette from P&NG..."));
  // The NES screen items together in a menu of their own, with letters of their own.
  nesScreensMenu = file->addMenu(QStringLiteral("NES screens"));
  nesScreensMenu->setObjectName(QStringLiteral("nesScreensMenu"));
  openNametableAction =
      addItem(nesScreensMenu, "openNametableAction", QStringLiteral("&Open NES nametable..."));
  saveNametableAction =
      addItem(nesScreensMenu, "saveNametableAction", QStringLiteral("&Save NES nametable"));
  saveNametableAsAction =
      addItem(nesScreensMenu, "saveNametableAsAction", QStringLiteral("Save NES nametable &as..."));
  loadNesPaletteAction =
      addItem(nesScreensMenu, "loadNesPaletteAction", QStringLiteral("Load NES &palette..."));
  loadMasterPaletteAction = addItem(nesScreensMenu, "loadMasterPaletteAction",
                                    QStringLiteral("Load NES &master palette..."));
  saveNesPaletteAction =
      addItem(nesScreensMenu, "saveNesPaletteAction", QStringLiteral("Sa&ve NES palette"));
  openRomChrAction =
      addItem(nesScreensMenu, "openRomChrAction", QStringLiteral("Open CHR of an NES ROM..."));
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
  // Widens the window-only context that addItem has just set, so this has to come after both
  // calls.
  for (QAction* a : {undoAction, redoAction}) a->setShortcutContext(Qt::ApplicationShortcut);
  // Hands both actions to the history, so they must exist by now. Their `triggered` signals are
  // connected separately at the end of this method.
  history_.showIn(undoAction, redoAction);
  replaceTileAction = addItem(edit, "replaceTileAction", QStringLiteral("Replace tile in map..."));
  removeDuplicatesAction =
      addItem(edit, "removeDuplicatesAction", QStringLiteral("Remove duplicate tiles"));
  (new TileSelectionEdits(document_, this))->addItemsTo(edit);

  QMenu* option = bar->addMenu(QStringLiteral("&Option"));
  option->setObjectName(QStringLiteral("optionMenu"));
  // Qt offers a key to the shortcuts before ordinary key handling, so Tab swaps the files here
  // instead of moving the focus, unless the focused widget claims the key first.
  swapTileFilesAction = addItem(option, "swapTileFilesAction", QStringLiteral("Swap Tile Files"),
                                QKeySequence(Qt::Key_Tab));
  // Ctrl+J ("jump"): no other item, window or key handler of the editor takes it.
  tileFileOffsetAction =
      addItem(option, "tileFileOffsetAction", QStringLiteral("Tile file &offset..."),
              QKeySequence(Qt::CTRL | Qt::Key_J));
  mapLayoutAction = addItem(option, "mapLayoutAction", QStringLiteral("Map size and &layout..."));
  mapSizeFromFileAction =
      addItem(option, "mapSizeFromFileAction", QStringLiteral("Map size from &file"));
  option->addSeparator();
  swapPalettesAction = addItem(option, "swapPalettesAction", QStringLiteral("Swap Color &Palettes"),
                               QKeySequence(Qt::CTRL | Qt::Key_P));
  paletteSupportAction =
      addItem(option, "paletteSupportAction", QStringLiteral("Enable Palette support"),
              QKeySequence(Qt::CTRL | Qt::Key_E));
  paletteSupportAction->setCheckable(true);
  // Nothing is connected to this action yet, and its command listens to `triggered` in any case,
  // so this initial check does not run togglePaletteSupport.
  paletteSupportAction->setChecked(true);
  // The palette number of the tiles placed next without the attribute buttons.
  nextPaletteNumberAction =
      addItem(option, "nextPaletteNumberAction", QStringLiteral("&Next palette number"));
  previousPaletteNumberAction =
      addItem(option, "previousPaletteNumberAction", QStringLiteral("Pre&vious palette number"));
  // Both items share one method and differ only in the sign of the step; wrapping at the ends is
  // left to stepPaletteNumber.
  connect(nextPaletteNumberAction, &QAction::triggered, this, [this] { stepPaletteNumber(1); });
  connect(previousPaletteNumberAction, &QAction::triggered, this,
          [this] { stepPaletteNumber(-1); });
  option->addSeparator();
  QMenu* size = option->addMenu(QStringLiteral("Tile Map Window Size"));
  size->setObjectName(QStringLiteral("windowSizeMenu"));
  scale1Action = addItem(size, "scale1Action", QStringLiteral("Ratio 1 : 1"),
                         QKeySequence(Qt::ALT | Qt::Key_1));
  // The tag is the scale as setViewScale takes it, not the ratio in the caption. The ratio is 1 <<
  // tag: 0 gives 1 : 1, 1 gives 2 : 1 and 2 gives 4 : 1.
  scale1Action->setData(0);
  scale2Action = addItem(size, "scale2Action", QStringLiteral("Ratio 2 : 1"),
                         QKeySequence(Qt::ALT | Qt::Key_2));
  scale2Action->setData(1);
  scale4Action = addItem(size, "scale4Action", QStringLiteral("Ratio &4 : 1"),
                         QKeySequence(Qt::ALT | Qt::Key_4));
  scale4Action->setData(2);
  showGridAction = addItem(option, "showGridAction", QStringLiteral("Show &Grid"),
                           QKeySequence(Qt::CTRL | Qt::Key_G));
  showGridAction->setCheckable(true);
  showNesAreasAction =
      addItem(option, "showNesAreasAction", QStringLiteral("Show NES attribute &areas"));
  showNesAreasAction->setCheckable(true);
  option->addSeparator();
  rememberSettingsAction = addItem(option, "rememberSettingsAction",
                                   QStringLiteral("&Remember settings between sessions"));
  rememberSettingsAction->setCheckable(true);
  standardKeysAction =
      addItem(option, "standardKeysAction", QStringLiteral("&Keyboard: standard shortcuts"));
  standardKeysAction->setCheckable(true);
  // The item starts unchecked, which matches the shortcuts given by addItem. `toggled` makes a
  // check set from code switch the keys as well, and unchecking passes false to the same function.
  connect(standardKeysAction, &QAction::toggled, this,
          [this](bool on) { applyShortcuts(this, on); });
  toolPointerAction =
      addItem(option, "toolPointerAction", QStringLiteral("Drawing tool as the pointer"));
  toolPointerAction->setCheckable(true);

  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("viewMenu"));
  formatGroup = new QActionGroup(this);
  // Checking one format unchecks the former one, and a click on the checked item cannot clear it,
  // so one format stays marked once the first check is set. connectCommands and showCheckedFormat
  // also walk this group to reach the format items.
  formatGroup->setExclusive(true);
  // In the order of the formats, so that an action's tag is its format.
  for (int format = 0; format < kTileFormatCount; ++format) {
    // Gives the object names "formatAction0", "formatAction1" and so on. The array must live until
    // addItem returns, since constData() points into it; addItem converts the text to a QString of
    // its own.
    const QByteArray name = "formatAction" + QByteArray::number(format);
    QAction* a = addItem(view, name.constData(), QString::fromLatin1(tileFormat(format).caption));
    a->setCheckable(true);
    // connectCommands passes this tag to setFormat and showCheckedFormat compares it with the
    // state's chosenFormat, so it must stay equal to the loop index that also selects the caption
    // and the slot in formatActions.
    a->setData(format);
    formatGroup->addAction(a);
    formatActions[format] = a;
  }
  // Gives the group its first check. Later changes of the mark from code go through
  // showCheckedFormat.
  formatActions[NesOneBitplane]->setChecked(true);
  view->addSeparator();
  showUnusedTilesAction =
      addItem(view, "showUnusedTilesAction", QStringLiteral("Show unused tiles"));
  showUnusedTilesAction->setCheckable(true);
  // `toggled` carries the new value, so the document's flag follows the check whether a click or
  // code changed it. With the document as the context object, the connection ends when the
  // document is destroyed.
  connect(showUnusedTilesAction, &QAction::toggled, &document_,
          [this](bool on) { document_.setShowUnusedTiles(on); });
  pointerReadoutAction =
      addItem(view, "pointerReadoutAction", QStringLiteral("Pointer readout in the status line"));
  pointerReadoutAction->setCheckable(true);
  // The unchecked item and pointerReadout_, which is false at first, agree from the start.
  // `toggled` fires only on a change, so setPointerReadout is not called through here until the
  // check first moves.
  connect(pointerReadoutAction, &QAction::toggled, this,
          [this](bool on) { setPointerReadout(on); });
  viewerInPaletteAction =
      addItem(view, "viewerInPaletteAction", QStringLiteral("Tile Viewer in the current palette"));
  viewerInPaletteAction->setCheckable(true);
  connect(viewerInPaletteAction, &QAction::toggled, &document_,
          [this](bool on) { document_.setSheetInCurrentPalette(on); });
  viewerDoubleSizeAction =
      addItem(view, "viewerDoubleSizeAction", QStringLiteral("Tile Viewer 2 : 1"));
  viewerDoubleSizeAction->setCheckable(true);

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("helpMenu"));
  aboutAction = addItem(help, "aboutAction", QStringLiteral("About..."));
  helpContentsAction = addItem(help, "helpContentsAction", QStringLiteral("Contents"));
  // With the standard shortcuts F1 opens the help from whichever of the editor's windows is
  // active.
  helpContentsAction->setShortcutContext(Qt::ApplicationShortcut);
  keyGuideAction = addItem(help, "keyGuideAction", QStringLiteral("Keyboard and mouse"));
  wrapHelpTextAction =
      addItem(help, "wrapHelpTextAction", QStringLiteral("Wrap help text to the window"));
  wrapHelpTextAction->setCheckable(true);

  // The window's own items; the commands are wired by connectCommands.
  connect(undoAction, &QAction::triggered, &history_, &EditHistory::undo);
  connect(redoAction, &QAction::triggered, &history_, &EditHistory::redo);
  connect(exitAction, &QAction::triggered, this, [this] { exit(); });
  connect(keyGuideAction, &QAction::triggered, this, [this] { showKeyGuide(); });
  connect(replaceTileAction, &QAction::triggered, this, [this] { replaceTileInMap(); });
  connect(removeDuplicatesAction, &QAction::triggered, this, [this] { removeDuplicateTiles(); });
  // Each lambda keeps its own copy of the action pointer and reads the tag when triggered. These
  // items are not checkable, so choosing the same ratio again calls setViewScale again.
  for (QAction* a : {scale1Action, scale2Action, scale4Action}) {
    connect(a, &QAction::triggered, this, [this, a] { setViewScale(a->data().toInt()); });
  }
  // toggleGrid takes no value and flips the grid itself, so it hangs on `triggered`, once per user
  // action. Calling setChecked on this item moves only the mark and leaves the grid as it was.
  connect(showGridAction, &QAction::triggered, this, [this] { toggleGrid(); });
  // Unlike the grid item, this one passes its new value on, so setting the check from code also
  // changes what the document shows.
  connect(showNesAreasAction, &QAction::toggled, &document_,
          [this](bool on) { document_.setShowNesAreas(on); });
}

// Call this once, after buildMenu: a second call would add a second connection to each item and
// run its command twice per click. The struct `c` may be a temporary, because its members are
// references and the lambdas bind to the command objects behind them. Those objects themselves
// must live as long as the menu can trigger them.
void MapWindow::connectCommands(const MenuCommands& c) {
  // Stored as a pointer because the recent files' items are created later, each time the File menu
  // opens, and need it then.
  opening_ = &c.opening;
  // Makes the window the context object, so the connections end with it. `triggered` carries a
  // checked flag, which Qt drops for lambdas that take no parameter.
  const auto run = [this](QAction* action, auto command) {
    connect(action, &QAction::triggered, this, command);
  };
  run(openTilemapAction, [&t = c.tilemaps] { t.open(); });
  run(saveTilemapAction, [&t = c.tilemaps] { t.save(); });
  run(saveTilemapAsAction, [&t = c.tilemaps] { t.saveAs(); });
  for (QAction* a : {tileFile1Action, tileFile2Action}) {
    // A false from open() closes the whole window. close() sends a close event rather than ending
    // the program directly, so closeEvent still has its say. The ROM CHR and Mode 7 items below
    // treat a false result the same way.
    run(a, [this, a, &t = c.tileFiles] {
      if (!t.open(a->data().toInt())) close();
    });
  }
  run(openRomChrAction, [this, &t = c.tileFiles] {
    if (!t.openRomChr()) close();
  });
  run(openMode7ImageAction, [this, &m = c.mode7] {
    if (!m.open()) close();
  });
  run(saveTileDataAction, [&t = c.tileFiles] { t.save(); });
  run(saveTileDataAsAction, [&t = c.tileFiles] { t.saveAs(); });
  run(swapTileFilesAction, [&t = c.tileFiles] { t.swap(); });
  run(tileFileOffsetAction, [&t = c.tileFiles] { t.askOffset(); });
  run(mapLayoutAction, [&t = c.tilemaps] { t.chooseLayout(); });
  run(mapSizeFromFileAction, [&t = c.tilemaps] { t.sizeFromFile(); });
  // `triggered` also fires when the user picks the format that is already checked, so setFormat
  // runs again in that case; `toggled` would stay silent.
  for (QAction* a : formatGroup->actions()) {
    run(a, [a, &t = c.tileFiles] { t.setFormat(a->data().toInt()); });
  }
  run(loadZstPaletteAction, [&p = c.palettes] { p.loadZstPalette(); });
  run(loadPalFileAction, [&p = c.palettes] { p.loadPalFile(); });
  run(savePalFileAction, [&p = c.palettes] { p.savePalFile(); });
  run(loadCgramAction, [&p = c.palettes] { p.loadCgram(); });
  run(saveCgramAction, [&p = c.palettes] { p.saveCgram(); });
  run(loadPaintPaletteAction, [&p = c.palettes] { p.loadPaintPalette(); });
  run(savePaintPaletteAction, [&p = c.palettes] { p.savePaintPalette(); });
  run(swapPalettesAction, [&p = c.palettes] { p.swapPalettes(); });
  // The click has already flipped the check when this runs, and the command gets no value. Mark
  // and state therefore stay in step only if they agreed before the click.
  run(paletteSupportAction, [&p = c.palettes] { p.togglePaletteSupport(); });
  run(exportMapPngAction, [&e = c.exports] { e.exportMapPng(); });
  run(exportSheetPngAction, [&e = c.exports] { e.exportSheetPng(); });
  run(importSheetPngAction, [&i = c.imports] { i.importSheetPng(); });
  run(importPictureAction, [&i = c.imports] { i.importPicture(); });
  run(loadPalettePngAction, [&i = c.imports] { i.loadPalettePng(); });
  run(aboutAction, [&h = c.help] { h.showAbout(); });
  run(openNametableAction, [&n = c.nesScreens] { n.openNametable(); });
  run(saveNametableAction, [&n = c.nesScreens] { n.saveNametable(); });
  run(saveNametableAsAction, [&n = c.nesScreens] { n.saveNametableAs(); });
  run(loadNesPaletteAction, [&n = c.nesScreens] { n.loadNesPalette(); });
  run(loadMasterPaletteAction, [&n = c.nesScreens] { n.loadMasterPalette(); });
  run(saveNesPaletteAction, [&n = c.nesScreens] { n.saveNesPalette(); });
  run(helpContentsAction, [&h = c.help] { h.showHelp(); });
}

// Rebuilds the submenu from the settings' list. clear() deletes the actions the menu owns, and
// their connections go with them, so repeated fills neither pile up items nor leave old lambdas
// behind.
void MapWindow::fillRecentFilesMenu() {
  recentFilesMenu->clear();
  const std::vector<std::string>& paths = settings_.recentFiles().paths();
  // Set on each fill in both directions: an empty list greys the entry, and the first recorded
  // path enables it again.
  recentFilesMenu->setEnabled(!paths.empty());
  int number = 1;
  for (const std::string& p : paths) {
    // Two strings are kept: `path` goes unchanged to openRecent, while `caption` is the copy
    // altered for display. Passing the caption instead would look for a file with doubled
    // ampersands.
    const QString path = toDialogPath(p);
    // A '&' of the path is shown, not taken for a shortcut mark.
    QString caption = path;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The number becomes the item's mnemonic: if the third path is "a&b.map", the item's text is
    // "&3 a&&b.map", shown as "3 a&b.map". The caption has to be the last arg(), since a path
    // containing "%1" or "%2" would otherwise have that part replaced by a later one.
    QAction* item = recentFilesMenu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(caption));
    // The lambda holds its own copy of the path, so it does not depend on the settings' list
    // staying unchanged until the click. Until connectCommands has set opening_, choosing an item
    // does nothing.
    connect(item, &QAction::triggered, this, [this, path] {
      if (opening_) opening_->openRecent(path);
    });
  }
}

// Moves the format mark to what the state says, for changes that did not come from a click on the
// View menu. The exclusive group clears the former mark. setChecked does not emit `triggered`, so
// setFormat is not run again from here. If no tag equals chosenFormat, the old mark stays.
void MapWindow::showCheckedFormat() {
  const int format = document_.state().chosenFormat;
  for (QAction* item : formatGroup->actions()) {
    if (item->data().toInt() == format) item->setChecked(true);
  }
}

}  // namespace quillet
