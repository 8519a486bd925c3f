/*
 * Builds the export pictures in memory and writes them as PNG files. A picture that cannot be made
 * is a null QImage, which writePng turns into false, so callers need to check only the result of
 * the write.
 */
#include "commands/ExportPictures.h"

#include <QBuffer>
#include <QByteArray>
#include <cstring>
#include <new>
#include <vector>

#include "commands/CommandSupport.h"
#include "core/EditorState.h"
#include "document/MapKindRules.h"
#include "engine/Renderer.h"
#include "formats/ImageExport.h"
#include "formats/MapLayout.h"
#include "state/MapViewRendering.h"
#include "storage/FileIO.h"

namespace quillet {

QImage mapPicture(const EditorState& state, const MapKindRules& kind) {
  if (!kind.withinSizeLimits(state.mainMap)) return {};
  return mapPicture(state.mainMap, tileSourceOf(state));
}

QImage mapPicture(const TileMap& map, const TileSource& source) {
  const int width = map.cols * 8;
  const int height = map.rows * 8;
  // One operand is widened first so that the product is formed in size_t.
  const std::size_t cells = static_cast<std::size_t>(map.cols) * map.rows;
  if (cells == 0 || cells > static_cast<std::size_t>(kLayoutMaxCells) ||
      map.entries.size() < cells) {
    return {};
  }
  // The whole map, also where the view is scrolled away, drawn as the view draws its cells.
  std::vector<Color16> picture;
  try {
    // At 128 x 128 cells this is 1024 x 1024 pixels. A failed allocation gives a null image
    // instead of an exception.
    picture.assign(static_cast<std::size_t>(width) * height, kMapBackground);
  } catch (const std::bad_alloc&) {
    return {};
  }
  renderTileMap(picture.data(), map, width, MapMode, source);
  const std::vector<std::uint8_t> rgb = rgbArea(picture.data(), width, width, height);
  QImage image(width, height, QImage::Format_RGB888);
  if (image.isNull()) return {};
  for (int y = 0; y < height; ++y) {
    // The source rows are packed at three bytes a pixel, so for a width of 1024 row y starts at y
    // * 3072. QImage aligns its scan lines to four bytes, hence the copy row by row through
    // scanLine().
    std::memcpy(image.scanLine(y), rgb.data() + static_cast<std::size_t>(y) * width * 3,
                static_cast<std::size_t>(width) * 3);
  }
  return image;
}

QImage sheetPicture(const IndexedSheet& sheet, const Color16* palette) {
  if (sheet.indices.empty()) return {};
  QImage image(sheet.width, sheet.height, QImage::Format_Indexed8);
  if (image.isNull()) return {};
  // All 256 entries are filled, so any byte in the sheet has a colour; a null palette makes every
  // entry that of colour 0.
  QList<QRgb> table(256);
  for (int i = 0; i < 256; ++i) {
    const Rgb888 c = expandRgb565(palette ? palette[i] : 0);
    table[i] = qRgb(c.r, c.g, c.b);
  }
  image.setColorTable(table);
  for (int y = 0; y < sheet.height; ++y) {
    std::memcpy(image.scanLine(y), sheet.indices.data() + static_cast<std::size_t>(y) * sheet.width,
                static_cast<std::size_t>(sheet.width));
  }
  return image;
}

bool writePng(const QImage& image, const QString& path) {
  if (image.isNull()) return false;
  // Encoded in memory, then written by the editor's own writer, which keeps hard links, owner
  // and mode and also saves into a folder where no temporary file can be made.
  QByteArray png;
  QBuffer buffer(&png);
  // Encoding comes first, so a failure here leaves the file at the path untouched.
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  return writeFileReplacing(toLocalPath(path), png.constData(),
                            static_cast<std::size_t>(png.size()));
}

}  // namespace quillet
