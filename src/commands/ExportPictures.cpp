#include "commands/ExportPictures.h"

#include <cstring>
#include <new>
#include <vector>

#include "commands/CommandSupport.h"
#include "core/EditorState.h"
#include "document/MapKindRules.h"
#include "engine/Renderer.h"
#include "formats/ImageExport.h"
#include "formats/MapLayout.h"
#include "formats/PngWriter.h"
#include "state/MapViewRendering.h"
#include "storage/FileIO.h"

namespace quillet {

QImage mapPicture(const EditorState& state, const MapKindRules& kind) {
  if (!kind.withinSizeLimits(state.mainMap)) return {};
  return mapPicture(state.mainMap, tileSourceOf(state));
}

QImage mapPicture(const TileMap& map, const TileSource& source) {
  const RgbPicture rgb = mapRgbPicture(map, source);
  if (rgb.empty()) return {};
  QImage image(rgb.width, rgb.height, QImage::Format_RGB888);
  if (image.isNull()) return {};
  for (int y = 0; y < rgb.height; ++y) {
    std::memcpy(image.scanLine(y), rgb.rgb.data() + static_cast<std::size_t>(y) * rgb.width * 3,
                static_cast<std::size_t>(rgb.width) * 3);
  }
  return image;
}

QImage sheetPicture(const IndexedSheet& sheet, const Color16* palette) {
  if (sheet.indices.empty()) return {};
  QImage image(sheet.width, sheet.height, QImage::Format_Indexed8);
  if (image.isNull()) return {};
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
  std::vector<std::uint8_t> png;
  if (image.format() == QImage::Format_Indexed8 && image.colorCount() > 0) {
    const QList<QRgb> colours = image.colorTable();
    std::vector<Rgb888> table;
    for (const QRgb c : colours) {
      table.push_back({static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                       static_cast<std::uint8_t>(qBlue(c))});
    }
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
      std::memcpy(indices.data() + static_cast<std::size_t>(y) * image.width(),
                  image.constScanLine(y), static_cast<std::size_t>(image.width()));
    }
    png = encodeIndexedPng(image.width(), image.height(), indices.data(), table.data(),
                           static_cast<int>(table.size()));
  } else {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(rgb.width()) * 3;
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
      std::memcpy(rows.data() + static_cast<std::size_t>(y) * rowBytes, rgb.constScanLine(y),
                  rowBytes);
    }
    png = encodeRgbPng(rgb.width(), rgb.height(), rows.data());
  }
  return !png.empty() && writeFileReplacing(toLocalPath(path), png.data(), png.size());
}

}  // namespace quillet
