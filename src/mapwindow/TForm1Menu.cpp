// The main menu: its items with their captions, shortcuts, tags and checks, each wired to the
// handler that runs it.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "core/EditorState.h"
#include "mapwindow/TForm1.h"
#include "undo/EditHistory.h"

namespace quillet {
namespace {

// Makes one menu item, owned by its menu. The objectName is what a findChild lookup goes by, and
// the default empty shortcut leaves the item without a key. A key given here must not be in use by
// another item of the window, or Qt reports it as ambiguous and runs neither.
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

// Runs once, from the constructor, before the window is sized. It first creates the items and
// stores them in the members, then connects them at the end, when the pointers that the handlers
// and loops read have been set.
void TForm1::buildMenu() {
  QMenuBar* bar = menuBar();

  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("File1"));
  OpenMenuMap1 = addItem(file, "OpenMenuMap1", QStringLiteral("&Open tilemap"),
                         QKeySequence(Qt::CTRL | Qt::Key_O));
  QMenu* tiles = file->addMenu(QStringLiteral("Open &tiles file"));
  tiles->setObjectName(QStringLiteral("Opentilesfile1"));
  TileFile11 = addItem(tiles, "TileFile11", QStringLiteral("Tile File #1"));
  // The two tile file items share TileFile11Click, which learns from this number which one was
  // chosen: 0 for the first file, 1 for the second.
  TileFile11->setData(0);
  TileFile21 = addItem(tiles, "TileFile21", QStringLiteral("Tile File #2"));
  TileFile21->setData(1);
  file->addSeparator();
  NewMap1 = addItem(file, "NewMap1", QStringLiteral("&Load Palette from ZST file"),
                    QKeySequence(Qt::CTRL | Qt::Key_Z));
  LoadPalFile = addItem(file, "LoadPalFile", QStringLiteral("&Load palette from *.PAL file"),
                        QKeySequence(Qt::CTRL | Qt::Key_L));
  SavePalFile =
      addItem(file, "SavePalFile", QStringLiteral("Save &current Palette data to *.PAL file"),
              QKeySequence(Qt::CTRL | Qt::Key_C));
  file->addSeparator();
  SaveMenuMap1 = addItem(file, "SaveMenuMap1", QStringLiteral("&Save tile&map"),
                         QKeySequence(Qt::CTRL | Qt::Key_S));
  SaveMapAs1 = addItem(file, "SaveMapAs1", QStringLiteral("Save tilemap &As..."),
                       QKeySequence(Qt::CTRL | Qt::Key_A));
  SaveMenuTiles1 = addItem(file, "SaveMenuTiles1", QStringLiteral("Save &tile data"),
                           QKeySequence(Qt::CTRL | Qt::Key_T));
  ExportMapPng1 = addItem(file, "ExportMapPng1", QStringLiteral("E&xport map as PNG..."));
  ExportSheetPng1 =
      addItem(file, "ExportSheetPng1", QStringLiteral("Export tile &sheet as PNG..."));
  file->addSeparator();
  Exit1 = addItem(file, "Exit1", QStringLiteral("E&xit"), QKeySequence(Qt::ALT | Qt::Key_X));

  // Ctrl+Z and Ctrl+Y are taken (a save-state palette) or unsafe here. The history is the
  // whole editor's, so its keys work in all of its windows.
  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(QStringLiteral("Edit1"));
  Undo1 =
      addItem(edit, "Undo1", QStringLiteral("&Undo"), QKeySequence(Qt::ALT | Qt::Key_Backspace));
  Redo1 = addItem(edit, "Redo1", QStringLiteral("&Redo"),
                  QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));
  // Replaces the window-wide context that addItem has just set, so this has to follow both calls.
  for (QAction* a : {Undo1, Redo1}) a->setShortcutContext(Qt::ApplicationShortcut);
  (new EditHistory(this))->showIn(Undo1, Redo1);

  QMenu* option = bar->addMenu(QStringLiteral("&Option"));
  option->setObjectName(QStringLiteral("Option1"));
  // Tab normally moves the focus. When it arrives as a key press instead of this shortcut,
  // TForm1::event hands it to keyPressEvent.
  SwapTileFiles1 = addItem(option, "SwapTileFiles1", QStringLiteral("Swap Tile Files"),
                           QKeySequence(Qt::Key_Tab));
  option->addSeparator();
  SwapPalettes1 = addItem(option, "SwapPalettes1", QStringLiteral("Swap Color &Palettes"),
                          QKeySequence(Qt::CTRL | Qt::Key_P));
  myPal = addItem(option, "myPal", QStringLiteral("Enable Palette support"),
                  QKeySequence(Qt::CTRL | Qt::Key_E));
  myPal->setCheckable(true);
  // Qt emits toggled but not triggered for setChecked, so this first check does not run
  // myPalClick.
  myPal->setChecked(true);
  option->addSeparator();
  QMenu* size = option->addMenu(QStringLiteral("Tile Map Window Size"));
  size->setObjectName(QStringLiteral("TileMapWindowSize1"));
  Ratio111 =
      addItem(size, "Ratio111", QStringLiteral("Ratio 1 : 1"), QKeySequence(Qt::ALT | Qt::Key_1));
  // The data is the position in this menu, not the ratio: 1 : 1 carries 0, 2 : 1 carries 1 and 4 :
  // 1 carries 2. Ratio111Click receives that number.
  Ratio111->setData(0);
  Ratio211 =
      addItem(size, "Ratio211", QStringLiteral("Ratio 2 : 1"), QKeySequence(Qt::ALT | Qt::Key_2));
  Ratio211->setData(1);
  Ratio411 =
      addItem(size, "Ratio411", QStringLiteral("Ratio 4 : 1"), QKeySequence(Qt::ALT | Qt::Key_4));
  Ratio411->setData(2);
  ShowGrid1 = addItem(option, "ShowGrid1", QStringLiteral("Show &Grid"),
                      QKeySequence(Qt::CTRL | Qt::Key_G));
  // Starts unchecked. Qt flips the check before it emits triggered, so ShowGrid1Click already
  // finds the new state in the item.
  ShowGrid1->setCheckable(true);

  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("View1"));
  formatGroup = new QActionGroup(this);
  // Checking one format unchecks the one before it, so neither the handler nor showBankFormat has
  // to clear the old item.
  formatGroup->setExclusive(true);
  struct FormatItem {
    // Address of the member that is to receive the new action, so that one loop can fill six
    // different members.
    QAction** action;
    const char* name;
    const char* caption;
  };
  // The order of the rows matters: the loop numbers them from 0 for NESBitplane1 to 5 for
  // SNESMode7, and showBankFormat compares those numbers with a bank's format. A row inserted or
  // moved would shift the numbers after it and check the wrong item.
  const FormatItem formats[] = {
      {&NESBitplane1, "NESBitplane1", "N.E.S 1-Bitplane"},
      {&NESBitplane2, "NESBitplane2", "N.E.S 2-Bitplane"},
      {&SNES2Bitplane, "SNES2Bitplane", "SNES 2-Bitplane"},
      {&SNES4Bitplane, "SNES4Bitplane", "SNES 4-Bitplane"},
      {&SNES8Bitplane, "SNES8Bitplane", "SNES 8-Bitplane"},
      {&SNESMode7, "SNESMode7", "SNES Mode-7"},
  };
  int tag = 0;
  for (const FormatItem& f : formats) {
    QAction* a = addItem(view, f.name, QString::fromLatin1(f.caption));
    a->setCheckable(true);
    a->setData(tag++);
    formatGroup->addAction(a);
    *f.action = a;
  }
  // Checks an item before any bank has been consulted; showBankFormat moves the check later. No
  // handler runs, as setChecked does not emit triggered.
  NESBitplane1->setChecked(true);

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("Help1"));
  About1 = addItem(help, "About1", QStringLiteral("About..."));
  Contents1 = addItem(help, "Contents1", QStringLiteral("Contents"));

  // Handlers. Items that share one handler pass their Tag.
  connect(OpenMenuMap1, &QAction::triggered, this, [this] { OpenMenuMap1Click(); });
  // The lambda copies the pointer a, since the loop variable is gone by the time the item is
  // chosen. The number is read at that moment from the item's data.
  for (QAction* a : {TileFile11, TileFile21}) {
    connect(a, &QAction::triggered, this, [this, a] { TileFile11Click(a->data().toInt()); });
  }
  connect(NewMap1, &QAction::triggered, this, [this] { NewMap1Click(); });
  connect(LoadPalFile, &QAction::triggered, this, [this] { LoadPalFileClick(); });
  connect(SavePalFile, &QAction::triggered, this, [this] { SavePalFileClick(); });
  connect(SaveMenuMap1, &QAction::triggered, this, [this] { SaveMenuMap1Click(); });
  connect(SaveMapAs1, &QAction::triggered, this, [this] { SaveMapAs1Click(); });
  connect(SaveMenuTiles1, &QAction::triggered, this, [this] { SaveMenuTiles1Click(); });
  connect(ExportMapPng1, &QAction::triggered, this, [this] { ExportMapPng1Click(); });
  connect(ExportSheetPng1, &QAction::triggered, this, [this] { ExportSheetPng1Click(); });
  connect(Undo1, &QAction::triggered, this, [this] { Undo1Click(); });
  connect(Redo1, &QAction::triggered, this, [this] { Redo1Click(); });
  connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
  connect(SwapTileFiles1, &QAction::triggered, this, [this] { SwapTileFiles1Click(); });
  connect(SwapPalettes1, &QAction::triggered, this, [this] { SwapPalettes1Click(); });
  // The true tells myPalClick that the user chose the item; a plain refresh of the palette passes
  // false.
  connect(myPal, &QAction::triggered, this, [this] { myPalClick(true); });
  for (QAction* a : {Ratio111, Ratio211, Ratio411}) {
    connect(a, &QAction::triggered, this, [this, a] { Ratio111Click(a->data().toInt()); });
  }
  connect(ShowGrid1, &QAction::triggered, this, [this] { ShowGrid1Click(); });
  // Goes through the group, so a format added to the table above is connected without a change
  // here.
  for (QAction* a : formatGroup->actions()) {
    connect(a, &QAction::triggered, this, [this, a] { NESBitplane1Click(a->data().toInt()); });
  }
  connect(About1, &QAction::triggered, this, [this] { About1Click(); });
  connect(Contents1, &QAction::triggered, this, [this] { Contents1Click(); });
}

// Looks for the item whose number equals the format of the current bank; format 3, for instance,
// checks SNES4Bitplane. A format that matches no item leaves the check where it was. Since only
// triggered is connected, moving the check does not call NESBitplane1Click and so does not change
// the bank.
void TForm1::showBankFormat() {
  const int format = editor().tileBanks[editor().curBank].format;
  for (QAction* item : formatGroup->actions()) {
    if (item->data().toInt() == format) item->setChecked(true);
  }
}

}  // namespace quillet
