/*
 * Exports the map or the sheet of the current bank as a PNG: a picture is built from the editor
 * state and written to a path the user picks. A cancelled dialog ends either export without a
 * notice.
 */
#include "commands/ExportCommands.h"

#include "commands/CommandSupport.h"
#include "commands/ExportPictures.h"
#include "document/EditorDocument.h"
#include "formats/ImageExport.h"
#include "platform/FileDialog.h"
#include "platform/FileDialogTexts.h"
#include "platform/Messages.h"
#include "platform/Settings.h"

namespace quillet {
namespace {}  // namespace

void ExportCommands::exportMapPng() {
  const EditorState& s = c_.document.state();
  const std::optional<QString> path = askPath(c_.dialogs.save, FileDialogText::ExportMap, s);
  if (!path) return;
  // A map of invalid size gives a null picture, which writePng refuses, so it shows the same
  // notice as a failed write.
  if (!writePng(mapPicture(s, c_.document.mapKind()), *path))
    showNotice(c_.platform, Message::ExportFailed);
}

void ExportCommands::exportSheetPng() {
  const EditorState& s = c_.document.state();
  const int b = s.curBank;
  // Checked before the dialog, so no path is asked for when there is nothing to export.
  if (!s.bankLoaded(b)) {
    showNotice(c_.platform, Message::ExportNoBank);
    return;
  }
  const IndexedSheet sheet = bankSheet(s, b);
  if (sheet.indices.empty()) {
    showNotice(c_.platform, Message::ExportNoTiles);
    return;
  }
  const std::optional<QString> path = askPath(c_.dialogs.save, FileDialogText::ExportTileSheet, s);
  if (!path) return;

  // Pixel values are the tiles' colour indices; the colour table is the palette in use.
  if (!writePng(sheetPicture(sheet, s.activePalette), *path)) {
    showNotice(c_.platform, Message::ExportFailed);
  }
}

}  // namespace quillet
