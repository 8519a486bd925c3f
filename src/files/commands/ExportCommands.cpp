// File > "E&xport map as PNG..." and "Export tile &sheet as PNG...".
#include "core/EditorState.h"
#include "files/ImageExport.h"
#include "files/commands/CommandSupport.h"
#include "files/commands/ExportPictures.h"
#include "mapwindow/MapWindow.h"
#include "platform/Platform.h"
#include "platform/SessionSettings.h"
#include "platform/Settings.h"

namespace quillet {
namespace {

const QString kPngFilter = QStringLiteral("PNG images ( *.png ) | *.png");
const QString kExportFailed = QStringLiteral("Could not export the PNG file.");

// Asks for the path through the shared save dialog; nothing when the user cancelled.
std::optional<QString> askExportPath(FileDialog& dialog, const QString& title) {
  dialog.prepare(title, kPngFilter,
                 settings().dialogFolder(DialogFolder::Picture, dialogStartDir()), 1);
  dialog.setDefaultExt(QStringLiteral(".png"));
  std::optional<QString> chosen = dialog.execute();
  if (chosen) settings().rememberFolderOf(DialogFolder::Picture, *chosen);
  return chosen;
}

}  // namespace

void MapWindow::exportMapPng() {
  const std::optional<QString> path =
      askExportPath(saveDialog, QStringLiteral("Export map as PNG..."));
  if (!path) return;
  if (!writePng(mapPicture(editor()), *path)) platform().notice(kExportFailed);
}

void MapWindow::exportSheetPng() {
  const EditorState& s = editor();
  const int b = s.curBank;
  if (!s.bankLoaded(b)) {
    platform().notice(QStringLiteral("No tile file is loaded in the bank in use."));
    return;
  }
  const IndexedSheet sheet = bankSheet(s, b);
  if (sheet.indices.empty()) {
    platform().notice(QStringLiteral("The tile file in use holds no tiles."));
    return;
  }
  const std::optional<QString> path =
      askExportPath(saveDialog, QStringLiteral("Export tile sheet as PNG..."));
  if (!path) return;

  // Pixel values are the tiles' colour indices; the colour table is the palette in use.
  if (!writePng(sheetPicture(sheet, s.activePalette), *path)) platform().notice(kExportFailed);
}

}  // namespace quillet
