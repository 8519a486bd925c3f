#pragma once
// The two PNG pictures of the export, built from the state, and their writing. The editor's
// File menu and the command line's render and sheet commands share them, so both write the
// same pixels.
#include <QImage>
#include <QString>

#include "core/Types.h"

namespace quillet {

class MapKindRules;
struct EditorState;
struct IndexedSheet;
struct TileMap;
struct TileSource;

// The whole map, cols x 8 by rows x 8 pixels, in true colour, drawn with the bank in use as the
// map view draws its cells (renderTileMap). A null image for a map of no valid size for `kind`.
QImage mapPicture(const EditorState& state, const MapKindRules& kind);

// Every cell of `map`, cols x 8 by rows x 8 pixels on the map background, drawn from `source`.
// A null image for a map of no cells, of more than a map layout's 16384 (formats/MapLayout.h), or
// with fewer entries than cells.
QImage mapPicture(const TileMap& map, const TileSource& source);

// The sheet's colour indices as pixel values, the 256 colours of `palette` as the colour table.
// A null image for an empty sheet.
QImage sheetPicture(const IndexedSheet& sheet, const Color16* palette);

// Writes the image as PNG to `path` by writeFileReplacing (storage/FileIO.h). False for a null
// image or when the file could not be written.
bool writePng(const QImage& image, const QString& path);

}  // namespace quillet
