#include "files/commands/CommandSupport.h"

#include <algorithm>

#include "core/EditorState.h"
#include "engine/PixelOps.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "platform/EditorWindows.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/SheetTiles.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet {

QString dialogStartDir() {
  return toDialogPath(editor().startDir);
}

void renderViewerSheet() {
  if (windows().tileViewer) windows().tileViewer->renderSheet();
}

void paintTileViewer() {
  if (windows().tileViewer) windows().tileViewer->repaintAll();
}

void paintTileEditor() {
  if (windows().tileEditor) windows().tileEditor->repaintAll();
}

void showViewerCaption() {
  if (windows().tileViewer) windows().tileViewer->showBankCaption();
}

void showMovedBankWindow() {
  EditorState& s = editor();
  const int rows = s.tileBanks[s.curBank].rows;
  s.sheetScroll = std::clamp(s.sheetScroll, 0, std::max(rows - 1, 0));
  // A shorter window leaves sheet rows that nothing draws any more.
  if (s.sheetBuffer.size() == static_cast<std::size_t>(kSheetPixels)) {
    fill16(s.sheetBuffer.data(), kSheetBackground, kSheetPixels);
  }
  TileViewerWindow* viewer = windows().tileViewer;
  MapWindow* mapWindow = windows().mapWindow;
  if (viewer) {
    // Re-renders the sheet and the map and repaints what changed in them.
    viewer->showWrittenTiles();
    viewer->showBankCaption();
  } else if (mapWindow) {
    mapWindow->renderMap();
    mapWindow->mapView->showChanges();
  }
  if (mapWindow && viewer) {
    const CellPos hover = s.viewerCursor;
    mapWindow->showTileFileOffset(hover.col < 0 ? -1 : sheetTileAt(s, hover.col, hover.row));
  }
}

}  // namespace quillet
