#pragma once
// PNG files for the import tests: written by Qt from a QImage, or put together chunk by chunk
// for what Qt does not write (2- and 4-bit pictures, grey levels, any header at all).
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>
#include <cstdint>
#include <vector>

namespace quillet::test {

// The PNG file Qt writes for `image`.
QByteArray pngOf(const QImage& image);

struct PngHeaderFields {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t bitDepth = 8;
  std::uint8_t colourType = 0;  // 0 grey, 2 RGB, 3 indexed, 4 grey + alpha, 6 RGBA
};

// Signature, IHDR, a PLTE of `palette` (none when empty), one IDAT of `rows` (each row's
// packed bytes; filter byte 0 is put in front of each) and IEND, every chunk with its CRC.
QByteArray handMadePng(const PngHeaderFields& header, const QList<QRgb>& palette,
                       const std::vector<QByteArray>& rows);

// `values` packed `bitDepth` bits each, the first in the high bits, as PNG rows hold them.
QByteArray packRow(const std::vector<int>& values, int bitDepth);

std::vector<std::uint8_t> toBytes(const QByteArray& bytes);

}  // namespace quillet::test
