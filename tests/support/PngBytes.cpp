/*
 * Builds PNG files in memory, through Qt's own writer or chunk by chunk. For the latter,
 * handMadePng assembles the payloads and appendChunk frames them with a length and a checksum.
 * Header, palette and rows are not checked against each other, so a test can make them disagree.
 */
#include "support/PngBytes.h"

#include <QBuffer>

namespace quillet::test {
namespace {

std::uint32_t crc32(const QByteArray& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= static_cast<std::uint8_t>(byte);
    // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so it masks the
    // polynomial in or out without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void appendBigEndian(QByteArray& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>(value >> shift));
}

void appendChunk(QByteArray& out, const char* type, const QByteArray& data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The length above counts the data alone, but the checksum also covers the four type bytes, so
  // the two are joined first.
  const QByteArray typed = QByteArray(type, 4) + data;
  out.append(typed);
  appendBigEndian(out, crc32(typed));
}

}  // namespace

QByteArray pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray handMadePng(const PngHeaderFields& header, const QList<QRgb>& palette,
                       const std::vector<QByteArray>& rows) {
  QByteArray out("\x89PNG\r\n\x1a\n", 8);
  QByteArray ihdr;
  appendBigEndian(ihdr, header.width);
  appendBigEndian(ihdr, header.height);
  ihdr.append(static_cast<char>(header.bitDepth));
  ihdr.append(static_cast<char>(header.colourType));
  ihdr.append(3, '\0');  // deflate, adaptive filtering, no interlace
  appendChunk(out, "IHDR", ihdr);
  if (!palette.isEmpty()) {
    QByteArray plte;
    for (const QRgb c : palette) {
      plte.append(static_cast<char>(qRed(c)));
      plte.append(static_cast<char>(qGreen(c)));
      plte.append(static_cast<char>(qBlue(c)));
    }
    appendChunk(out, "PLTE", plte);
  }
  QByteArray raw;
  for (const QByteArray& row : rows) raw.append('\0').append(row);
  // qCompress puts the length in front of the zlib stream.
  appendChunk(out, "IDAT", qCompress(raw).mid(4));
  appendChunk(out, "IEND", {});
  return out;
}

QByteArray packRow(const std::vector<int>& values, int bitDepth) {
  QByteArray row((static_cast<int>(values.size()) * bitDepth + 7) / 8, '\0');
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::size_t bit = i * bitDepth;
    // Values {1, 2, 3} at 2 bits take shifts 6, 4 and 2 and give 0x6C. bitDepth has to divide 8,
    // or a value would straddle two bytes, and values must fit in it, as nothing masks them.
    const int shift = 8 - bitDepth - static_cast<int>(bit % 8);
    row[static_cast<qsizetype>(bit / 8)] =
        static_cast<char>(row[static_cast<qsizetype>(bit / 8)] | (values[i] << shift));
  }
  return row;
}

std::vector<std::uint8_t> toBytes(const QByteArray& bytes) {
  return {bytes.begin(), bytes.end()};
}

}  // namespace quillet::test
