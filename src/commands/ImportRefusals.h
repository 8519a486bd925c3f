#pragma once
// The messages of the engine's refusals of a tile sheet and of a picture to convert.
#include <QString>

#include "engine/PictureConversion.h"
#include "engine/SheetImport.h"

namespace quillet {

QString sheetRefusalText(const SheetError& error, int width, int height);
QString conversionRefusalText(const ConversionError& error, int width, int height,
                              const MapLimits& limits);

}  // namespace quillet
