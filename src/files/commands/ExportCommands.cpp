// File > "E&xport map as PNG..." and "Export tile &sheet as PNG...".
#include <QImage>
#include <QSaveFile>
#include <cstring>

#include "core/EditorState.h"
#include "files/ImageExport.h"
#include "files/commands/CommandSupport.h"
#include "mapwindow/TForm1.h"
#include "platform/Platform.h"

namespace quillet {
namespace {

const QString kPngFilter = QStringLiteral("PNG images ( *.png ) | *.png");
const QString kExportFailed = QStringLiteral("Could not export the PNG file.");

// Asks for the path through the shared save dialog; nothing when the user cancelled.
std::optional<QString> askExportPath(FileDialog& dialog, const QString& title) {
  dialog.prepare(title, kPngFilter, dialogStartDir(), 1);
  dialog.setDefaultExt(QStringLiteral(".png"));
  return dialog.execute();
}

// Writes the image through a temporary file that replaces `path` only once it is complete.
void writePng(const QImage& image, const QString& path) {
  QSaveFile file(path);
  if (image.isNull() || !file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") ||
      !file.commit()) {
    platform().notice(kExportFailed);
  }
}

}  // namespace

void TForm1::ExportMapPng1Click() {
  const std::optional<QString> path = askExportPath(Save1, QStringLiteral("Export map as PNG..."));
  if (!path) return;
  const EditorState& s = editor();
  const int width = s.mainMap.cols * 8;
  const int height = s.mainMap.rows * 8;
  if (s.mapBuffer.size() < static_cast<std::size_t>(kMapBufferPixels) || width <= 0 ||
      height <= 0 || width > kMapBufferWidth || height > kMapBufferHeight) {
    platform().notice(kExportFailed);
    return;
  }
  // The map exactly as the view draws it: palette numbers and flips are in mapBuffer already.
  const std::vector<std::uint8_t> rgb = rgbArea(s.mapBuffer.data(), kMapBufferWidth, width, height);
  const QImage image(rgb.data(), width, height, width * 3, QImage::Format_RGB888);
  writePng(image, *path);
}

void TForm1::ExportSheetPng1Click() {
  const EditorState& s = editor();
  const int b = s.curBank;
  if (!s.bankLoaded(b)) {
    platform().notice(QStringLiteral("No tile file is loaded in the bank in use."));
    return;
  }
  const TileMap& bank = s.tileBanks[b];
  const IndexedSheet sheet = sheetIndices(bank.tileData.data(), bank.tileData.size(),
                                          s.bankBytes[b], static_cast<TileFormat>(bank.format));
  if (sheet.indices.empty()) {
    platform().notice(QStringLiteral("The tile file in use holds no tiles."));
    return;
  }
  const std::optional<QString> path =
      askExportPath(Save1, QStringLiteral("Export tile sheet as PNG..."));
  if (!path) return;

  // Pixel values are the tiles' colour indices; the colour table is the palette in use.
  QImage image(sheet.width, sheet.height, QImage::Format_Indexed8);
  if (image.isNull()) {
    platform().notice(kExportFailed);
    return;
  }
  QList<QRgb> table(256);
  for (int i = 0; i < 256; ++i) {
    const Rgb888 c = expandRgb565(s.activePalette ? s.activePalette[i] : 0);
    table[i] = qRgb(c.r, c.g, c.b);
  }
  image.setColorTable(table);
  for (int y = 0; y < sheet.height; ++y) {
    std::memcpy(image.scanLine(y), sheet.indices.data() + static_cast<std::size_t>(y) * sheet.width,
                static_cast<std::size_t>(sheet.width));
  }
  writePng(image, *path);
}

}  // namespace quillet
