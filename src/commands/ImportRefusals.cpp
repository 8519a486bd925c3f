/*
 * Converts the messages of sheetRefusalMessage and conversionRefusalMessage from UTF-8 std::string
 * to the QString that notices take, leaving the wording to those functions.
 */
#include "commands/ImportRefusals.h"

#include "state/OpenReads.h"

namespace quillet {

QString sheetRefusalText(const SheetError& error, int width, int height) {
  return QString::fromStdString(sheetRefusalMessage(error, width, height));
}

QString conversionRefusalText(const ConversionError& error, int width, int height,
                              const MapLimits& limits) {
  return QString::fromStdString(conversionRefusalMessage(error, width, height, limits));
}

}  // namespace quillet
