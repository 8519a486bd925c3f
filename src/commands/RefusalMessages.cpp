/*
 * Turns the results of sheet, conversion, palette, bank and map layout checks into words. The
 * sheet, conversion and palette functions return finished text, while the bank and layout ones
 * return only a message id that the caller still has to show, as applyLayout does together with
 * the layout's text.
 */
#include "commands/RefusalMessages.h"

#include "platform/FileNames.h"
#include "state/OpenReads.h"

namespace quillet {

QString sheetRefusalText(const SheetError& error, int width, int height) {
  return QString::fromStdString(sheetRefusalMessage(error, width, height));
}

QString conversionRefusalText(const ConversionError& error, int width, int height,
                              const MapLimits& limits) {
  return QString::fromStdString(conversionRefusalMessage(error, width, height, limits));
}

QString paletteRefusalText(const PaletteRead& read, const QString& path) {
  // The path's bytes in the text as a dialog names them.
  return toDialogPath(paletteRefusalMessage(read, toLocalPath(path)));
}

Message bankLoadMessage(BankLoadResult result) {
  return bankLoadFailure(result);
}

Message shapeRefusalMessage(ShapeResult result) {
  switch (result) {
    case ShapeResult::SizeOutOfRange:
      return Message::MapLayoutSizeOutOfRange;
    case ShapeResult::BadEntryBytes:
      return Message::MapLayoutBadEntryBytes;
    case ShapeResult::ScreensNotWhole:
      return Message::MapLayoutScreensNotWhole;
    case ShapeResult::TileBaseOutOfRange:
      return Message::MapLayoutTileBaseOutOfRange;
    // Ok shares the return below with EntryTooWide, so callers test for Ok first; passing it would
    // yield the too-wide message.
    case ShapeResult::EntryTooWide:
    case ShapeResult::Ok:
      break;
  }
  return Message::MapLayoutEntryTooWide;
}

}  // namespace quillet
