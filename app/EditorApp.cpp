#include "EditorApp.h"

#include <QApplication>
#include <QString>

#include "core/EditorState.h"
#include "files/FileKind.h"
#include "help/AboutBox.h"
#include "help/HelpWindow.h"
#include "mapwindow/MapWindow.h"
#include "platform/BackBitmap.h"
#include "platform/EditorWindows.h"
#include "platform/FileDrops.h"
#include "platform/SessionSettings.h"
#include "platform/Settings.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet {
namespace {
const QString kApplicationTitle = QStringLiteral("Quillet");
constexpr int kMainLeft = 10;
constexpr int kMainTop = 53;
}  // namespace

namespace {

// The remembered view settings, each only when it was kept; the menu handlers apply them as
// if the user had chosen them.
void applyRememberedView(MapWindow& mapWindow) {
  const Settings& kept = settings();
  EditorState& s = editor();
  if (const std::optional<bool> on = kept.paletteSupport(); on && *on != s.paletteSupport) {
    mapWindow.togglePaletteSupport();
  }
  if (const std::optional<bool> on = kept.showGrid(); on && *on != s.showGrid) {
    mapWindow.showGridAction->setChecked(*on);
    mapWindow.toggleGrid();
  }
  if (const std::optional<int> scale = kept.viewScale(); scale && *scale != s.viewScale) {
    mapWindow.setViewScale(*scale);
  }
}

}  // namespace

EditorApp::EditorApp(std::unique_ptr<Settings> sessionSettings)
    : settings(std::move(sessionSettings)) {
  setSettings(settings.get());
}

EditorApp::~EditorApp() {
  // In the reverse order of creation, each window leaving the registry before it goes.
  EditorWindows& w = windows();
  w.helpWindow = nullptr;
  helpWindow.reset();
  w.aboutBox = nullptr;
  aboutBox.reset();
  w.tileEditor = nullptr;
  tileEditor.reset();
  w.tileViewer = nullptr;
  tileViewer.reset();
  w.mapWindow = nullptr;
  mapWindow.reset();
  setSettings(nullptr);
}

bool EditorApp::start() {
  backBitmap();
  // The name only: a display name would be appended to every window caption by the window system
  // integration, and the captions are fixed texts.
  QApplication::setApplicationName(kApplicationTitle);

  EditorWindows& w = windows();
  mapWindow = std::make_unique<MapWindow>();
  w.mapWindow = mapWindow.get();
  if (!mapWindow->setUp()) return false;

  tileViewer = std::make_unique<TileViewerWindow>();
  w.tileViewer = tileViewer.get();
  tileEditor = std::make_unique<TileEditorWindow>();
  w.tileEditor = tileEditor.get();
  aboutBox = std::make_unique<AboutBox>();
  w.aboutBox = aboutBox.get();
  helpWindow = std::make_unique<HelpWindow>();
  w.helpWindow = helpWindow.get();

  applyRememberedView(*mapWindow);
  // Files dropped on the map window or the Tile Editor open as the command line's do; on the
  // Tile Viewer a tile file goes into the bank it shows.
  MapWindow* main = mapWindow.get();
  const auto openDropped = [main](const std::vector<std::string>& paths) {
    main->openDroppedFiles(paths, 0);
  };
  FileDropTarget::install(mapWindow.get(), openDropped);
  FileDropTarget::install(tileEditor.get(), openDropped);
  FileDropTarget::install(tileViewer.get(), [main](const std::vector<std::string>& paths) {
    main->openDroppedFiles(paths, editor().curBank);
  });

  // The companions go beside the main window's outer rectangle. Some platforms add the frame
  // when the window is shown, X11 window managers only later: the arrangement follows.
  mapWindow->move(kMainLeft, kMainTop);
  mapWindow->show();
  mapWindow->arrangeCompanions();
  tileViewer->show();
  tileEditor->show();
  mapWindow->followFrames();
  return true;
}

void EditorApp::openFiles(const OpenPlan& plan, std::optional<TileFormat> format) {
  if (mapWindow) mapWindow->openPlan(plan, format);
}

}  // namespace quillet
