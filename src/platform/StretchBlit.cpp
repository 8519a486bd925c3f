/*
 * Enlarges part of a 16-bit image into a reused 32-bit work image and paints the result unscaled.
 * draw() clips the request, looks each pixel up in a shared colour table, widens each source row
 * once and duplicates it downwards, then makes a single drawImage call.
 */
#include "platform/StretchBlit.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <memory>

#include "core/Types.h"
#include "engine/PixelOps.h"

namespace quillet {
namespace {

// 0xFFRRGGBB, as a window shows the Color16.
constexpr QRgb toRgb32(Color16 c) {
  const Rgb888 e = expandRgb565(c);
  return qRgb(e.r, e.g, e.b);
}

// Every RGB565 colour's 32-bit form, so each pixel costs one load.
const QRgb* colourTable() {
  // Filled on the first call and shared by every StretchBlit; the 65536 entries cover each value a
  // 16-bit pixel can hold, so lookups need no range check.
  static const std::unique_ptr<QRgb[]> table = [] {
    auto t = std::make_unique<QRgb[]>(65536);
    for (int c = 0; c < 65536; ++c) t[c] = toRgb32(static_cast<Color16>(c));
    return t;
  }();
  return table.get();
}

// One source row enlarged `Factor` times horizontally.
template <int Factor>
void widenRow(const Color16* src, int w, const QRgb* table, QRgb* out) {
  for (int x = 0; x < w; ++x) {
    const QRgb c = table[src[x]];
    for (int k = 0; k < Factor; ++k) out[Factor * x + k] = c;
  }
}

void widenRow(const Color16* src, int w, int factor, const QRgb* table, QRgb* out) {
  switch (factor) {
    case 1:
      return widenRow<1>(src, w, table, out);
    case 2:
      return widenRow<2>(src, w, table, out);
    case 4:
      return widenRow<4>(src, w, table, out);
    default:
      for (int x = 0; x < w; ++x) {
        const QRgb c = table[src[x]];
        for (int k = 0; k < factor; ++k) *out++ = c;
      }
  }
}

}  // namespace

StretchBlit::StretchBlit(QSize maxSize) : work_(maxSize, QImage::Format_RGB32) {}

void StretchBlit::draw(QPainter& painter, const QImage& source, const QRect& area, int factor,
                       QPoint origin) {
  const QRect part = area & source.rect();
  if (part.isEmpty() || factor < 1) return;
  // Rounding down keeps whole blocks inside the work image: 101 pixels at factor 2 take 50 source
  // pixels. Anything beyond that is not drawn.
  const int w = std::min(part.width(), work_.width() / factor);
  const int h = std::min(part.height(), work_.height() / factor);
  if (w <= 0 || h <= 0) return;
  const QRgb* table = colourTable();
  const std::size_t rowBytes = static_cast<std::size_t>(w) * factor * sizeof(QRgb);
  const qsizetype stride = work_.bytesPerLine();
  uchar* bits = work_.bits();
  for (int y = 0; y < h; ++y) {
    const auto* src =
        reinterpret_cast<const Color16*>(source.constScanLine(part.y() + y)) + part.x();
    // At factor 4, source row 3 is widened into work row 12 and then copied to rows 13 to 15.
    uchar* first = bits + static_cast<qsizetype>(y) * factor * stride;
    widenRow(src, w, factor, table, reinterpret_cast<QRgb*>(first));
    for (int k = 1; k < factor; ++k) std::memcpy(first + k * stride, first, rowBytes);
  }
  // The clipped corner is scaled too: part (10, 5) at factor 2 lands at origin + (20, 10).
  painter.drawImage(origin + part.topLeft() * factor, work_, QRect(0, 0, w * factor, h * factor));
}

}  // namespace quillet
