#pragma once
// PNG files read for the three imports: a tile sheet, a screen picture, a palette. Qt decodes
// the sheet and the palette, libspng the screen picture (formats/PngPicture.h, shared with the
// command line); this layer reads the file's bytes safely, refuses sizes before decoding,
// applies the transparency rule and reduces colours to Color16. Every refusal is one message
// text.
#include <QByteArray>
#include <QRgba64>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/Types.h"
#include "engine/PictureConversion.h"
#include "formats/PngPicture.h"

namespace quillet {

// A tile sheet holds at most as many cells as the largest bank has tiles: 65536 bytes of
// 8-byte NES 1-bitplane tiles.
constexpr int kMaxSheetCells = 8192;
// A palette is taken from an indexed picture of at most this width and height.
constexpr int kMaxPalettePictureSide = 4096;

// An 8-bit or 16-bit channel colour as Color16, keeping the top 5, 6 and 5 bits of red, green
// and blue: the inverse of expandRgb565 (PixelOps.h), so reduce(expand(c)) == c for every c.
// 16-bit channels (v * 257 for an 8-bit v) keep their top bits directly, which gives the same
// Color16 as the 8-bit value.
Color16 reduceToColor16(const QRgba64& colour);

// A tile sheet: the raw colour indices of an indexed PNG (colour type 3, any bit depth), or
// the pixels of any other PNG reduced to Color16, for sheetTilesFromIndices or
// sheetTilesFromColours. Width and height are multiples of 8, at most kMaxSheetCells cells.
// An index past the file's colour table (an invalid PNG) comes out as 0, as Qt reads it.
struct SheetPng {
  QString error;  // empty on success
  int width = 0;
  int height = 0;
  bool indexed = false;
  std::vector<std::uint8_t> indices;  // indexed: width * height, row-major
  std::vector<Color16> colours;       // not indexed: width * height, row-major
  bool ok() const { return error.isEmpty(); }
};
// A fully transparent pixel of a true-colour sheet becomes `transparentColour` (the caller
// passes the colour of index 0 of the palette in use); a partly transparent one is refused.
SheetPng readSheetPng(const QString& path, Color16 transparentColour);
SheetPng decodeSheetPng(const QByteArray& bytes, Color16 transparentColour);

// A screen picture for convertPicture, read by decodePicturePixels (formats/PngPicture.h).
struct PicturePng {
  QString error;  // empty on success
  int width = 0;
  int height = 0;
  std::vector<Color16> pixels;  // width * height, row-major
  bool ok() const { return error.isEmpty(); }
};
PicturePng readPicturePng(const QString& path, const MapLimits& limits);
PicturePng decodePicturePng(const QByteArray& bytes, const MapLimits& limits);

// The colour table of an indexed PNG, 1 to 256 entries in order, reduced to Color16 (alpha
// ignored). A PNG without a colour table is refused, as is a picture wider or higher than
// kMaxPalettePictureSide.
struct PalettePng {
  QString error;  // empty on success
  std::vector<Color16> colours;
  bool ok() const { return error.isEmpty(); }
};
PalettePng readPalettePng(const QString& path);
PalettePng decodePalettePng(const QByteArray& bytes);

}  // namespace quillet
