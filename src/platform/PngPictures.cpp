#include "platform/PngPictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <algorithm>

#include "platform/FileNames.h"
#include "platform/Messages.h"
#include "storage/FileIO.h"

namespace quillet {
namespace {

// Every message of the PNG imports.
namespace text {

QString cannotRead() {
  return messageText(Message::PngCannotRead);
}
QString fileTooLarge() {
  return messageWith(Message::PngFileTooLarge,
                     {QString::number(static_cast<qulonglong>(kMaxPngFileBytes / (1024 * 1024)))});
}
QString notPng() {
  return messageText(Message::PngNotPng);
}
QString damaged() {
  return messageText(Message::PngDamaged);
}
QString tooLarge(QSize size, int maxWidth, int maxHeight) {
  return messageWith(Message::PngPictureTooLarge,
                     {QString::number(size.width()), QString::number(size.height()),
                      QString::number(maxWidth), QString::number(maxHeight)});
}
QString notMultipleOf8(QSize size) {
  return messageWith(Message::PictureNotMultipleOf8,
                     {QString::number(size.width()), QString::number(size.height())});
}
QString tooManyCells(qint64 cells, int maxCells) {
  return messageWith(Message::PngTooManyCells, {QString::number(cells), QString::number(maxCells)});
}
QString partlyTransparent(int x, int y) {
  return messageWith(Message::PngPartlyTransparent, {QString::number(x), QString::number(y)});
}
QString noColourTable() {
  return messageText(Message::PngNoColourTable);
}

}  // namespace text

// The PNG signature, then the IHDR chunk, which the format requires first: its data starts at
// byte 16 (width, height, bit depth, colour type, ...).
constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureBytes = 8;
constexpr qsizetype kColourTypeOffset = 25;
constexpr int kColourTypeIndexed = 3;

// A result of `Result`'s kind that carries only a refusal.
template <typename Result>
Result refused(QString message) {
  Result result;
  result.error = std::move(message);
  return result;
}

// What is known of a PNG before its pixels are decoded.
struct PngProbe {
  QString error;  // empty when the header could be read
  QSize size;
  // Colour type 3: a colour table and indices into it. Told from the header, as Qt gives grey
  // pictures of 2 and 4 bits as indices too.
  bool indexed = false;
};

PngProbe probePng(const QByteArray& bytes) {
  if (!bytes.startsWith(QByteArray(kSignature, kSignatureBytes)))
    return refused<PngProbe>(text::notPng());
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  // Qt reads the header chunks only: nothing of the pixels is allocated yet.
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty() || bytes.size() <= kColourTypeOffset ||
      bytes.mid(12, 4) != "IHDR") {
    return refused<PngProbe>(text::damaged());
  }
  PngProbe probe;
  probe.size = size;
  probe.indexed = bytes[kColourTypeOffset] == kColourTypeIndexed;
  return probe;
}

// The whole picture, once its size passed the checks; a null image when the data is damaged.
QImage decodeWhole(const QByteArray& bytes, QSize expected) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  QImage image = reader.read();
  return image.size() == expected ? image : QImage();
}

// Qt gives an indexed PNG as indices only when its table fits 256 colours; anything else in
// an indexed file is damaged.
bool holdsIndices(const QImage& image) {
  const QImage::Format f = image.format();
  return (f == QImage::Format_Indexed8 || f == QImage::Format_Mono ||
          f == QImage::Format_MonoLSB) &&
         image.colorCount() > 0;
}

// Width and height multiples of 8, at most maxCells cells; an empty text when they are.
QString checkCells(QSize size, int maxCells) {
  if (size.width() % 8 != 0 || size.height() % 8 != 0) return text::notMultipleOf8(size);
  const qint64 cells = qint64(size.width() / 8) * (size.height() / 8);
  return cells > maxCells ? text::tooManyCells(cells, maxCells) : QString();
}

// The file's bytes, or the message why there are none.
struct PngFile {
  QByteArray bytes;
  QString error;
};

PngFile readPngFile(const QString& path) {
  // One byte more than the bound tells a file that is larger. Folders, pipes and devices are
  // refused here without waiting on them.
  const auto bytes = readFileBytes(toLocalPath(path), kMaxPngFileBytes + 1);
  if (!bytes) return {{}, text::cannotRead()};
  if (bytes->size() > kMaxPngFileBytes) return {{}, text::fileTooLarge()};
  return {QByteArray(reinterpret_cast<const char*>(bytes->data()),
                     static_cast<qsizetype>(bytes->size())),
          QString()};
}

// The pixels of a picture in Format_RGBA64 as Color16 into `out`; a fully transparent pixel
// becomes `transparentColour`. The message of the first partly transparent pixel, row by row,
// or an empty text.
QString reducePixels(const QImage& rgba, Color16 transparentColour, std::vector<Color16>& out) {
  const int width = rgba.width();
  out.resize(static_cast<std::size_t>(width) * rgba.height());
  Color16* dst = out.data();
  for (int y = 0; y < rgba.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgba64*>(rgba.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgba64 c = line[x];
      if (c.isTransparent()) {
        *dst++ = transparentColour;
      } else if (c.isOpaque()) {
        *dst++ = reduceToColor16(c);
      } else {
        out.clear();
        return text::partlyTransparent(x, y);
      }
    }
  }
  return {};
}

// The number of colours the PLTE chunk holds (Qt pads the table of a 1-bit picture to two),
// or -1 when there is none. Only the chunk lengths and types are read.
int colourTableEntries(const QByteArray& bytes) {
  qsizetype pos = kSignatureBytes;
  while (pos + 8 <= bytes.size()) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + pos);
    const quint32 length =
        (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
    const QByteArray type = bytes.mid(pos + 4, 4);
    if (type == "PLTE") return static_cast<int>(length / 3);
    if (type == "IDAT" || type == "IEND") return -1;  // PLTE comes before the pixels
    pos += 12 + qsizetype(length);
  }
  return -1;
}

PicturePng pictureOf(PicturePixels&& read) {
  PicturePng picture;
  picture.error = QString::fromStdString(read.error);
  picture.width = read.width;
  picture.height = read.height;
  picture.pixels = std::move(read.pixels);
  return picture;
}

}  // namespace

Color16 reduceToColor16(const QRgba64& colour) {
  return reduceChannelsToColor16(colour.red(), colour.green(), colour.blue());
}

SheetPng decodeSheetPng(const QByteArray& bytes, Color16 transparentColour) {
  SheetPng result;
  const PngProbe probe = probePng(bytes);
  if (!probe.error.isEmpty()) return refused<SheetPng>(probe.error);
  if (QString e = checkCells(probe.size, kMaxSheetCells); !e.isEmpty()) return refused<SheetPng>(e);
  const QImage image = decodeWhole(bytes, probe.size);
  if (image.isNull()) return refused<SheetPng>(text::damaged());
  result.width = image.width();
  result.height = image.height();
  if (probe.indexed) {
    if (!holdsIndices(image)) return refused<SheetPng>(text::damaged());
    // Qt gives a 1-bit picture as Format_Mono; its indices stay the same in Format_Indexed8.
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
    if (indexed.isNull()) return refused<SheetPng>(text::damaged());
    result.indexed = true;
    result.indices.resize(static_cast<std::size_t>(result.width) * result.height);
    for (int y = 0; y < result.height; ++y) {
      std::copy_n(indexed.constScanLine(y), result.width,
                  result.indices.begin() + static_cast<std::ptrdiff_t>(y) * result.width);
    }
    return result;
  }
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA64);
  if (rgba.isNull()) return refused<SheetPng>(text::damaged());
  if (QString e = reducePixels(rgba, transparentColour, result.colours); !e.isEmpty())
    return refused<SheetPng>(e);
  return result;
}

SheetPng readSheetPng(const QString& path, Color16 transparentColour) {
  const PngFile file = readPngFile(path);
  if (!file.error.isEmpty()) return refused<SheetPng>(file.error);
  return decodeSheetPng(file.bytes, transparentColour);
}

PicturePng decodePicturePng(const QByteArray& bytes, const MapLimits& limits) {
  return pictureOf(decodePicturePixels(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                       static_cast<std::size_t>(bytes.size()), limits));
}

PicturePng readPicturePng(const QString& path, const MapLimits& limits) {
  return pictureOf(readPicturePixels(toLocalPath(path), limits));
}

PalettePng decodePalettePng(const QByteArray& bytes) {
  const PngProbe probe = probePng(bytes);
  if (!probe.error.isEmpty()) return refused<PalettePng>(probe.error);
  if (!probe.indexed) return refused<PalettePng>(text::noColourTable());
  if (probe.size.width() > kMaxPalettePictureSide || probe.size.height() > kMaxPalettePictureSide) {
    return refused<PalettePng>(
        text::tooLarge(probe.size, kMaxPalettePictureSide, kMaxPalettePictureSide));
  }
  // Decoding checks the whole file, so a damaged one changes no palette.
  const QImage image = decodeWhole(bytes, probe.size);
  const int entries = colourTableEntries(bytes);
  if (image.isNull() || !holdsIndices(image) || entries < 1)
    return refused<PalettePng>(text::damaged());
  const QList<QRgb> table = image.colorTable();
  const int count = std::min({entries, 256, static_cast<int>(table.size())});
  PalettePng result;
  result.colours.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    result.colours.push_back(reduceToColor16(QRgba64::fromArgb32(table[i])));
  return result;
}

PalettePng readPalettePng(const QString& path) {
  const PngFile file = readPngFile(path);
  if (!file.error.isEmpty()) return refused<PalettePng>(file.error);
  return decodePalettePng(file.bytes);
}

}  // namespace quillet
