#include "commands/ExportCommands.h"

#include "commands/CommandSupport.h"
#include "commands/ExportPictures.h"
#include "document/EditorDocument.h"
#include "formats/ImageExport.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "platform/Settings.h"

namespace quillet {
namespace {

const QString kPngFilter = QStringLiteral("PNG images ( *.png ) | *.png");

// Asks for the path through the shared save dialog; nothing when the user cancelled.
std::optional<QString> askExportPath(FileDialog& dialog, const QString& title,
                                     const EditorState& s) {
  dialog.prepare(title, kPngFilter, dialogFolder(dialog, DialogFolder::Picture, s), 1);
  dialog.setDefaultExt(QStringLiteral(".png"));
  return runRemembering(dialog, DialogFolder::Picture);
}

}  // namespace

void ExportCommands::exportMapPng() {
  const EditorState& s = c_.document.state();
  const std::optional<QString> path =
      askExportPath(c_.dialogs.save, QStringLiteral("Export map as PNG..."), s);
  if (!path) return;
  if (!writePng(mapPicture(s), *path)) showNotice(c_.platform, Message::ExportFailed);
}

void ExportCommands::exportSheetPng() {
  const EditorState& s = c_.document.state();
  const int b = s.curBank;
  if (!s.bankLoaded(b)) {
    showNotice(c_.platform, Message::ExportNoBank);
    return;
  }
  const IndexedSheet sheet = bankSheet(s, b);
  if (sheet.indices.empty()) {
    showNotice(c_.platform, Message::ExportNoTiles);
    return;
  }
  const std::optional<QString> path =
      askExportPath(c_.dialogs.save, QStringLiteral("Export tile sheet as PNG..."), s);
  if (!path) return;

  // Pixel values are the tiles' colour indices; the colour table is the palette in use.
  if (!writePng(sheetPicture(sheet, s.activePalette), *path)) {
    showNotice(c_.platform, Message::ExportFailed);
  }
}

}  // namespace quillet
