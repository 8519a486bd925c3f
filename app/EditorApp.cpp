#include "EditorApp.h"

#include <QApplication>
#include <QString>

#include "help/AboutBox.h"
#include "help/HelpWindow.h"
#include "mapwindow/MapWindow.h"
#include "platform/BackBitmap.h"
#include "platform/EditorWindows.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet {
namespace {
const QString kApplicationTitle = QStringLiteral("Quillet");
constexpr int kMainLeft = 10;
constexpr int kMainTop = 53;
}  // namespace

EditorApp::EditorApp() = default;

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

}  // namespace quillet
