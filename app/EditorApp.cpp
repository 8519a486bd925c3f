#include "EditorApp.h"

#include <QAction>
#include <QApplication>
#include <QString>

#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "files/FileKind.h"
#include "files/commands/CommandSupport.h"
#include "files/commands/ExportCommands.h"
#include "files/commands/FileOpening.h"
#include "files/commands/ImportCommands.h"
#include "files/commands/PaletteCommands.h"
#include "files/commands/TileFileCommands.h"
#include "files/commands/TilemapCommands.h"
#include "help/AboutBox.h"
#include "help/HelpCommands.h"
#include "help/HelpWindow.h"
#include "mapwindow/MapWindow.h"
#include "platform/BackBitmap.h"
#include "platform/FileDrops.h"
#include "platform/Platform.h"
#include "platform/SessionSettings.h"
#include "platform/Settings.h"
#include "platform/SettingsNotice.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"
#include "undo/EditHistory.h"

namespace quillet {
namespace {
const QString kApplicationTitle = QStringLiteral("Quillet");
constexpr int kMainLeft = 10;
constexpr int kMainTop = 53;

// The remembered view settings, each only when it was kept (and the option to keep them is
// on), applied through the document.
void applyRememberedView(EditorDocument& document, MapWindow& mapWindow) {
  const Settings& kept = settings();
  const EditorState& s = document.state();
  mapWindow.rememberSettingsAction->setChecked(kept.remembers());
  if (const std::optional<bool> on = kept.paletteSupport(); on && *on != s.paletteSupport) {
    document.setPaletteSupport(*on);
  }
  if (const std::optional<bool> on = kept.showGrid(); on && *on != s.showGrid) {
    mapWindow.showGridAction->setChecked(*on);
    mapWindow.toggleGrid();
  }
  if (const std::optional<int> scale = kept.viewScale(); scale && *scale != s.viewScale) {
    mapWindow.setViewScale(*scale);
  }
}

// What the user changes of the view and each tile file's format is kept for the next session
// while the option is on; turning it on keeps the view and the formats as they are now.
void keepInSettings(EditorDocument& document, MapWindow& mapWindow) {
  EditorDocument* d = &document;
  const auto keepFormat = [d](int b) {
    const EditorState& s = d->state();
    if (!s.bankLoaded(b)) return;
    settings().rememberTileFormat(toDialogPath(s.tileFileNames[b]),
                                  static_cast<TileFormat>(s.tileBanks[b].format));
  };
  QObject::connect(mapWindow.rememberSettingsAction, &QAction::toggled, d,
                   [d, keepFormat](bool on) {
                     Settings& kept = settings();
                     kept.setRemembers(on);
                     if (!on) return;
                     const EditorState& s = d->state();
                     kept.setViewScale(s.viewScale);
                     kept.setShowGrid(s.showGrid);
                     kept.setPaletteSupport(s.paletteSupport);
                     keepFormat(1);
                     keepFormat(0);
                   });
  QObject::connect(d, &EditorDocument::viewScaleChanged, d,
                   [d] { settings().setViewScale(d->state().viewScale); });
  QObject::connect(d, &EditorDocument::gridChanged, d,
                   [d] { settings().setShowGrid(d->state().showGrid); });
  QObject::connect(d, &EditorDocument::paletteChanged, d,
                   [d] { settings().setPaletteSupport(d->state().paletteSupport); });
  QObject::connect(d, &EditorDocument::bankLoaded, d, keepFormat);
  QObject::connect(d, &EditorDocument::bankFileNameChanged, d, keepFormat);
  QObject::connect(d, &EditorDocument::formatChanged, d,
                   [d, keepFormat] { keepFormat(d->state().curBank); });
}

}  // namespace

EditorApp::EditorApp(std::unique_ptr<Settings> sessionSettings)
    : settings(std::move(sessionSettings)) {
  setSettings(settings.get());
}

EditorApp::~EditorApp() {
  // The members go after this (the settings last); none of them reads settings while it goes.
  setSettings(nullptr);
}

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
  MapWindow* main = mapWindow.get();
  opening = std::make_unique<FileOpening>(*document, platform(), *tilemaps, *tileFiles, *palettes,
                                          [main] { main->close(); });
  mapWindow->connectCommands(
      {*tilemaps, *tileFiles, *palettes, *exports, *imports, *help, *opening});
  QObject::connect(tileViewer.get(), &TileViewerWindow::pointerTextChanged, main,
                   &MapWindow::showViewerPointerText);
  QObject::connect(tileViewer.get(), &TileViewerWindow::pointerTextFollowed, main,
                   &MapWindow::followViewerPointerText);

  applyRememberedView(*document, *mapWindow);
  keepInSettings(*document, *mapWindow);
  // Files dropped on the map window or the Tile Editor open as the command line's do; on the
  // Tile Viewer a tile file goes into the bank it shows.
  FileOpening* open = opening.get();
  EditorDocument* d = document.get();
  const auto openDropped = [open](const std::vector<std::string>& paths) {
    open->openDropped(paths, 0);
  };
  FileDropTarget::install(mapWindow.get(), openDropped);
  FileDropTarget::install(tileEditor.get(), openDropped);
  FileDropTarget::install(tileViewer.get(), [open, d](const std::vector<std::string>& paths) {
    open->openDropped(paths, d->state().curBank);
  });
  mapWindow->setCompanions(tileViewer.get(), tileEditor.get());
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
  // Said once: at start when the file could not be taken, or at the first write that failed.
  Settings* kept = settings.get();
  tellSettingsTrouble(platform(), *kept);
  kept->setWriteFailedHandler([kept] { tellSettingsTrouble(platform(), *kept); });
  return true;
}

std::vector<std::string> EditorApp::openFiles(const OpenPlan& plan,
                                              std::optional<TileFormat> format) {
  return opening ? opening->openPlan(plan, format) : std::vector<std::string>();
}

}  // namespace quillet
