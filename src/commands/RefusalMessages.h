#pragma once
// The catalogue's message of each way a read, a load or an import is refused: the one place
// the results of the formats, the banks and the engine are put into words.
#include <QString>

#include "engine/PictureConversion.h"
#include "engine/SheetImport.h"
#include "formats/MapLayout.h"
#include "formats/PaletteFormats.h"
#include "platform/Messages.h"
#include "state/TileFile.h"

namespace quillet {

QString sheetRefusalText(const SheetError& error, int width, int height);
QString conversionRefusalText(const ConversionError& error, int width, int height,
                              const MapLimits& limits);

// Why a palette file of `path` was refused (empty for a read that was not).
QString paletteRefusalText(const PaletteRead& read, const QString& path);
// The notice of a bank whose buffers could not be allocated.
Message bankLoadMessage(BankLoadResult result);
// Why a map layout was refused.
Message shapeRefusalMessage(ShapeResult result);

}  // namespace quillet
