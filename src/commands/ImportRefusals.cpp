/*
 * Turns a refusal by the tile sheet import or the picture conversion into the text the user reads.
 * The kind of the error picks a catalogue message, and the numbers for it come from the error, the
 * picture's size and the map limits. The text is only returned; showing it is left to the caller.
 */
#include "commands/ImportRefusals.h"

#include <QStringList>

#include "platform/Messages.h"

namespace quillet {
namespace {

QString number(long long n) {
  return QString::number(n);
}

// Serves both refusal texts, also as their fallback, so a kind without a message of its own still
// gives a text with the picture's size.
QString sizeText(int width, int height) {
  return messageWith(Message::PictureNotMultipleOf8, {number(width), number(height)});
}

}  // namespace

QString sheetRefusalText(const SheetError& error, int width, int height) {
  switch (error.kind) {
    case SheetRefusal::IndexTooLarge:
      // The limit is the first index that is too large, so the message names the one before it: a
      // limit of 16 shows 15.
      return messageWith(Message::SheetIndexTooLarge,
                         {number(error.pixel.x), number(error.pixel.y), number(error.index),
                          number(error.limit - 1)});
    case SheetRefusal::ColourNotInPalette:
      // The colour is shown as four upper-case hex digits, padded with zeros: 0x1f becomes 001F.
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
      // Pixels become cells here, as the limits count cells: 264 x 240 pixels are shown as 33 x
      // 30.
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
      // With a tile base the numbers go in as base, limit, count; without one, as count, limit.
      if (error.base > 0) {
        return messageWith(Message::PictureNoRoomAfterBase,
                           {number(error.base), number(error.limit), number(error.count)});
      }
      return messageWith(Message::PictureTooManyTiles, {number(error.count), number(error.limit)});
    case ConversionRefusal::SubpalettesPastLast:
      return messageWith(Message::PictureSubpalettesPastLast,
                         {number(error.count), number(error.limit)});
  }
  // Each case above returns, so only a value outside the listed kinds gets here.
  return sizeText(width, height);
}

}  // namespace quillet
