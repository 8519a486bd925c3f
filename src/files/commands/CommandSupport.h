#pragma once
// Small pieces the file commands of the main window share: paths between the dialogs and the
// readers, and the repaints of the companion windows.
#include <QString>
#include <string>

namespace quillet {

// A dialog's path as the readers and writers take it (UTF-8), and back.
inline std::string toLocalPath(const QString& path) {
  return path.toStdString();
}
inline QString toDialogPath(const std::string& path) {
  return QString::fromStdString(path);
}

// The initial directory of every file dialog: the working directory at start.
QString dialogStartDir();

// renderTileMap(sheetBuffer, tileBanks[curBank], 128, SheetMode) through the Tile Viewer.
void renderViewerSheet();
// The paint handlers of the Tile Viewer and the Tile Editor, when they exist.
void paintTileViewer();
void paintTileEditor();
// "Tile Viewer [File #n] - name" for the bank in use, with " @ $offset" for a file past 64 KiB.
void showViewerCaption();
// After the window of the bank in use moved: sheetScroll kept inside the bank's rows, the sheet
// and the map drawn anew from the new window, the caption and the status line's tile offset.
void showMovedBankWindow();

// The notice of a command that needs a tile file in the bank in use.
inline const char* const kNoBankLoaded = "No tile file is loaded in the bank in use.";

}  // namespace quillet
