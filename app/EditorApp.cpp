#include "EditorApp.h"

#include <QApplication>
#include <QString>

#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "files/commands/ExportCommands.h"
#include "files/commands/ImportCommands.h"
#include "files/commands/PaletteCommands.h"
#include "files/commands/TileFileCommands.h"
#include "files/commands/TilemapCommands.h"
#include "help/AboutBox.h"
#include "help/HelpCommands.h"
#include "help/HelpWindow.h"
#include "mapwindow/MapWindow.h"
#include "platform/BackBitmap.h"
#include "platform/Platform.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"
#include "undo/EditHistory.h"

namespace quillet {
namespace {
const QString kApplicationTitle = QStringLiteral("Quillet");
constexpr int kMainLeft = 10;
constexpr int kMainTop = 53;
}  // namespace

EditorApp::EditorApp() = default;

EditorApp::~EditorApp() = default;

bool EditorApp::start() {
  backBitmap();
  // The name only: a display name would be appended to every window caption by the window system
  // integration, and the captions are fixed texts.
  QApplication::setApplicationName(kApplicationTitle);

  document = std::make_unique<EditorDocument>(editor());
  history = std::make_unique<EditHistory>(*document);
  mapWindow = std::make_unique<MapWindow>(*document, *history);
  if (!mapWindow->setUp()) return false;

  tileViewer = std::make_unique<TileViewerWindow>(*document, *history);
  tileEditor = std::make_unique<TileEditorWindow>(*document, *history);
  aboutBox = std::make_unique<AboutBox>();
  helpWindow = std::make_unique<HelpWindow>();

  const CommandContext context{*document, platform(), dialogs};
  tilemaps = std::make_unique<TilemapCommands>(context);
  tileFiles = std::make_unique<TileFileCommands>(context);
  palettes = std::make_unique<PaletteCommands>(context);
  exports = std::make_unique<ExportCommands>(context);
  imports = std::make_unique<ImportCommands>(context);
  help = std::make_unique<HelpCommands>(*aboutBox, *helpWindow);
  mapWindow->connectCommands({*tilemaps, *tileFiles, *palettes, *exports, *imports, *help});
  mapWindow->setCompanions(tileViewer.get(), tileEditor.get());
  QObject::connect(tileViewer.get(), &TileViewerWindow::tileHovered, mapWindow.get(),
                   &MapWindow::showTileFileOffset);
  QObject::connect(mapWindow.get(), &MapWindow::closedDown, tileViewer.get(), [this] {
    tileViewer->hide();
    tileEditor->hide();
  });

  // The companions go beside the main window's outer rectangle. Some platforms add the frames
  // when the windows are shown, X11 window managers only later: the arrangement follows them.
  mapWindow->move(kMainLeft, kMainTop);
  mapWindow->show();
  mapWindow->arrangeCompanions();
  tileViewer->show();
  tileEditor->show();
  mapWindow->followFrames();
  return true;
}

}  // namespace quillet
