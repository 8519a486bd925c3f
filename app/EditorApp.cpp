#include "EditorApp.h"

#include <QAction>
#include <QApplication>
#include <QString>

#include "commands/CommandSupport.h"
#include "commands/ExportCommands.h"
#include "commands/FileOpening.h"
#include "commands/ImportCommands.h"
#include "commands/Mode7Commands.h"
#include "commands/NesScreenCommands.h"
#include "commands/PaletteCommands.h"
#include "commands/TileFileCommands.h"
#include "commands/TilemapCommands.h"
#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "formats/FileKind.h"
#include "help/AboutBox.h"
#include "help/HelpCommands.h"
#include "help/HelpWindow.h"
#include "mapwindow/MapWindow.h"
#include "platform/FileDrops.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "platform/SettingsNotice.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet {
namespace {
const QString kApplicationTitle = QStringLiteral("Quillet");
constexpr int kMainLeft = 10;
constexpr int kMainTop = 53;

// The remembered view settings, each only when it was kept (and the option to keep them is
// on), applied through the document.
void applyRememberedView(const Settings& kept, EditorDocument& document, MapWindow& mapWindow) {
  const EditorState& s = document.state();
  mapWindow.rememberSettingsAction->setChecked(kept.remembers());
  if (const std::optional<bool> on = kept.paletteSupport(); on && *on != s.paletteSupport) {
    document.setPaletteSupport(*on);
  }
  if (const std::optional<bool> on = kept.showGrid(); on && *on != s.showGrid) {
    mapWindow.showGridAction->setChecked(*on);
    mapWindow.toggleGrid();
  }
  if (const std::optional<bool> on = kept.standardKeys(); on && *on) {
    mapWindow.standardKeysAction->setChecked(true);
  }
  if (const std::optional<bool> on = kept.showUnusedTiles(); on && *on) {
    mapWindow.showUnusedTilesAction->setChecked(true);
  }
  if (const std::optional<bool> on = kept.pointerReadout(); on && *on) {
    mapWindow.pointerReadoutAction->setChecked(true);
  }
  if (const std::optional<bool> on = kept.viewerInCurrentPalette(); on && *on) {
    mapWindow.viewerInPaletteAction->setChecked(true);
  }
  if (const std::optional<bool> on = kept.toolPointer(); on && *on) {
    mapWindow.toolPointerAction->setChecked(true);
  }
  if (const std::optional<bool> on = kept.wrapHelpText(); on && *on) {
    mapWindow.wrapHelpTextAction->setChecked(true);
  }
  if (const std::optional<int> scale = kept.viewScale(); scale && *scale != s.viewScale) {
    mapWindow.setViewScale(*scale);
  }
}

// What the user changes of the view and each tile file's format is kept for the next session
// while the option is on; turning it on keeps the view and the formats as they are now.
void keepInSettings(Settings& kept, EditorDocument& document, MapWindow& mapWindow) {
  EditorDocument* d = &document;
  Settings* k = &kept;
  const auto keepFormat = [d, k](int b) {
    const EditorState& s = d->state();
    if (!s.bankLoaded(b)) return;
    k->rememberTileFormat(toDialogPath(s.banks[b].fileName),
                          static_cast<TileFormat>(s.banks[b].format));
  };
  QObject::connect(
      mapWindow.rememberSettingsAction, &QAction::toggled, d,
      [d, k, keepFormat, keys = mapWindow.standardKeysAction,
       readout = mapWindow.pointerReadoutAction, toolPointer = mapWindow.toolPointerAction,
       wrapHelp = mapWindow.wrapHelpTextAction](bool on) {
        k->setRemembers(on);
        if (!on) return;
        const EditorState& s = d->state();
        k->setViewScale(s.viewScale);
        k->setShowGrid(s.showGrid);
        k->setPaletteSupport(s.paletteSupport);
        k->setStandardKeys(keys->isChecked());
        k->setShowUnusedTiles(d->state().showUnusedTiles);
        k->setPointerReadout(readout->isChecked());
        k->setViewerInCurrentPalette(d->state().sheetInCurrentPalette);
        k->setToolPointer(toolPointer->isChecked());
        k->setWrapHelpText(wrapHelp->isChecked());
        keepFormat(1);
        keepFormat(0);
      });
  QObject::connect(d, &EditorDocument::viewScaleChanged, d,
                   [d, k] { k->setViewScale(d->state().viewScale); });
  QObject::connect(d, &EditorDocument::gridChanged, d,
                   [d, k] { k->setShowGrid(d->state().showGrid); });
  QObject::connect(d, &EditorDocument::paletteChanged, d,
                   [d, k] { k->setPaletteSupport(d->state().paletteSupport); });
  QObject::connect(mapWindow.standardKeysAction, &QAction::toggled, d,
                   [k](bool on) { k->setStandardKeys(on); });
  QObject::connect(mapWindow.pointerReadoutAction, &QAction::toggled, d,
                   [k](bool on) { k->setPointerReadout(on); });
  QObject::connect(mapWindow.toolPointerAction, &QAction::toggled, d,
                   [k](bool on) { k->setToolPointer(on); });
  QObject::connect(mapWindow.wrapHelpTextAction, &QAction::toggled, d,
                   [k](bool on) { k->setWrapHelpText(on); });
  QObject::connect(d, &EditorDocument::unusedTilesShadingChanged, d,
                   [d, k] { k->setShowUnusedTiles(d->state().showUnusedTiles); });
  QObject::connect(d, &EditorDocument::sheetPaletteChoiceChanged, d,
                   [d, k] { k->setViewerInCurrentPalette(d->state().sheetInCurrentPalette); });
  QObject::connect(d, &EditorDocument::bankLoaded, d, keepFormat);
  QObject::connect(d, &EditorDocument::bankFileNameChanged, d, keepFormat);
  QObject::connect(d, &EditorDocument::formatChanged, d,
                   [d, keepFormat] { keepFormat(d->state().curBank); });
}

}  // namespace

EditorApp::EditorApp(std::unique_ptr<Settings> sessionSettings, Platform& sessionPlatform)
    : settings(std::move(sessionSettings)),
      platform(sessionPlatform),
      dialogs(sessionPlatform, *settings) {}

// The members go in the reverse order (the settings last); none of them reads settings while it
// goes.
EditorApp::~EditorApp() = default;

bool EditorApp::start() {
  // The name only: a display name would be appended to every window caption by the window system
  // integration, and the captions are fixed texts.
  QApplication::setApplicationName(kApplicationTitle);

  document = std::make_unique<EditorDocument>();
  mapWindow = std::make_unique<MapWindow>(*document, platform, *settings);
  if (!mapWindow->setUp()) return false;

  tileViewer = std::make_unique<TileViewerWindow>(*document, platform);
  tileEditor = std::make_unique<TileEditorWindow>(*document, platform);
  aboutBox = std::make_unique<AboutBox>();
  helpWindow = std::make_unique<HelpWindow>();

  const CommandContext context{*document, platform, *settings, dialogs};
  tilemaps = std::make_unique<TilemapCommands>(context);
  nesScreens = std::make_unique<NesScreenCommands>(context);
  mode7 = std::make_unique<Mode7Commands>(context);
  tileFiles = std::make_unique<TileFileCommands>(context);
  palettes = std::make_unique<PaletteCommands>(context);
  exports = std::make_unique<ExportCommands>(context);
  imports = std::make_unique<ImportCommands>(context);
  help = std::make_unique<HelpCommands>(*aboutBox, *helpWindow);
  MapWindow* main = mapWindow.get();
  opening = std::make_unique<FileOpening>(*document, platform, *settings, *tilemaps, *tileFiles,
                                          *palettes, *nesScreens, [main] { main->close(); });
  mapWindow->connectCommands(
      {*tilemaps, *tileFiles, *palettes, *exports, *imports, *help, *opening, *nesScreens, *mode7});
  QObject::connect(tileViewer.get(), &TileViewerWindow::pointerTextChanged, main,
                   &MapWindow::showViewerPointerText);
  QObject::connect(tileViewer.get(), &TileViewerWindow::pointerTextFollowed, main,
                   &MapWindow::followViewerPointerText);

  QObject::connect(mapWindow->toolPointerAction, &QAction::toggled, main,
                   [this](bool on) { tileEditor->setToolPointer(on); });
  QObject::connect(mapWindow->wrapHelpTextAction, &QAction::toggled, main,
                   [this](bool on) { helpWindow->setWrapsFileText(on); });
  applyRememberedView(*settings, *document, *mapWindow);
  keepInSettings(*settings, *document, *mapWindow);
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
  // The larger Tile Viewer pushes the Tile Editor below it along, unless the user moved either.
  QObject::connect(mapWindow->viewerDoubleSizeAction, &QAction::toggled, main, [this](bool on) {
    tileViewer->setDoubleSize(on);
    mapWindow->followCompanions();
  });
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
  Platform* p = &platform;
  tellSettingsTrouble(*p, *kept);
  kept->setWriteFailedHandler([p, kept] { tellSettingsTrouble(*p, *kept); });
  return true;
}

std::vector<std::string> EditorApp::openFiles(const OpenPlan& plan,
                                              std::optional<TileFormat> format) {
  return opening ? opening->openPlan(plan, format) : std::vector<std::string>();
}

}  // namespace quillet
