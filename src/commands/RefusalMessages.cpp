#include "commands/RefusalMessages.h"

#include <QStringList>

#include "formats/PaintPalettes.h"
#include "platform/Messages.h"

namespace quillet {
namespace {

QString number(long long n) {
  return QString::number(n);
}

QString count(std::size_t n) {
  return QString::number(static_cast<qulonglong>(n));
}

QString sizeText(int width, int height) {
  return messageWith(Message::PictureNotMultipleOf8, {number(width), number(height)});
}

}  // namespace

QString sheetRefusalText(const SheetError& error, int width, int height) {
  switch (error.kind) {
    case SheetRefusal::IndexTooLarge:
      return messageWith(Message::SheetIndexTooLarge,
                         {number(error.pixel.x), number(error.pixel.y), number(error.index),
                          number(error.limit - 1)});
    case SheetRefusal::ColourNotInPalette:
      return messageWith(
          Message::SheetColourNotInPalette,
          {number(error.pixel.x), number(error.pixel.y),
           QStringLiteral("%1").arg(error.colour, 4, 16, QLatin1Char('0')).toUpper()});
    case SheetRefusal::EmptyPicture:
    case SheetRefusal::SizeNotMultipleOf8:
    case SheetRefusal::None:
      break;
  }
  // The reader passes only pictures of whole cells, which is all the engine refuses besides.
  return sizeText(width, height);
}

QString conversionRefusalText(const ConversionError& error, int width, int height,
                              const MapLimits& limits) {
  switch (error.kind) {
    case ConversionRefusal::EmptyPicture:
    case ConversionRefusal::SizeNotMultipleOf8:
    case ConversionRefusal::None:
      return sizeText(width, height);
    case ConversionRefusal::TooManyColumns:
    case ConversionRefusal::TooManyRows:
    case ConversionRefusal::TooManyCells:
      return messageWith(Message::PictureTooLarge,
                         {number(width / 8), number(height / 8), number(limits.maxCols),
                          number(limits.maxRows), number(limits.maxCells)});
    case ConversionRefusal::CellHasTooManyColours:
      return messageWith(Message::PictureCellTooManyColours,
                         {number(error.cell.col), number(error.cell.row), number(error.count),
                          number(error.limit)});
    case ConversionRefusal::TooManyColours:
      return messageWith(Message::PictureTooManyColours,
                         {number(error.count), number(error.limit)});
    case ConversionRefusal::TooManySubpalettes:
      return messageWith(Message::PictureTooManySubpalettes,
                         {number(error.count), number(error.limit)});
    case ConversionRefusal::TooManyTiles:
      if (error.base > 0) {
        return messageWith(Message::PictureNoRoomAfterBase,
                           {number(error.base), number(error.limit), number(error.count)});
      }
      return messageWith(Message::PictureTooManyTiles, {number(error.count), number(error.limit)});
    case ConversionRefusal::SubpalettesPastLast:
      return messageWith(Message::PictureSubpalettesPastLast,
                         {number(error.count), number(error.limit)});
  }
  return sizeText(width, height);
}

QString paletteRefusalText(const PaletteRead& read, const QString& path) {
  switch (read.error) {
    case PaletteReadError::None:
      break;
    case PaletteReadError::CgramTooLong:
      return messageWith(Message::CgramTooLong, {path, count(read.count)});
    case PaletteReadError::EntryPastEnd:
      return messageWith(Message::CgramEntryPastEnd, {count(read.entry)});
    case PaletteReadError::PastLastEntry:
      return messageWith(Message::CgramPastLastEntry, {count(read.count), count(read.entry)});
    case PaletteReadError::NotAPalette:
      return messageWith(Message::PaintPaletteUnknown, {path});
    case PaletteReadError::BadLine:
      return messageWith(Message::PaintPaletteBadLine, {count(read.line), path});
    case PaletteReadError::TooManyColours:
      return messageWith(Message::PaintPaletteTooManyColours, {path, count(read.count)});
    case PaletteReadError::MissingColours:
      return messageWith(Message::PaintPaletteMissingColours, {path, count(read.count)});
    case PaletteReadError::BadHexLine:
      return messageWith(Message::PaintPaletteBadHexLine,
                         {count(read.line), path, count(read.count)});
    case PaletteReadError::NoColours:
      return messageWith(Message::PaletteNoColours, {path});
    case PaletteReadError::TooLarge:
      return messageWith(Message::PaintPaletteTooLarge,
                         {path, count(read.count), count(kPaintPaletteFileLimit)});
    case PaletteReadError::Utf16:
      return messageWith(Message::PaintPaletteUtf16, {path});
  }
  return {};
}

Message bankLoadMessage(BankLoadResult result) {
  if (result == BankLoadResult::TileDataFailed) return Message::TileMemoryError;
  return result == BankLoadResult::PixelsFailed ? Message::AllocationFatal
                                                : Message::AllocationError;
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
    case ShapeResult::EntryTooWide:
    case ShapeResult::Ok:
      break;
  }
  return Message::MapLayoutEntryTooWide;
}

}  // namespace quillet
