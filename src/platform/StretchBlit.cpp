#include "platform/StretchBlit.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "core/Types.h"

namespace quillet {
namespace {

// RGB565 to 0xFFRRGGBB, each channel widened by repeating its top bits as the painter does.
inline QRgb toRgb32(Color16 c) {
  const std::uint32_t r = (c >> 11) & 0x1F;
  const std::uint32_t g = (c >> 5) & 0x3F;
  const std::uint32_t b = c & 0x1F;
  return 0xFF000000u | (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) |
         ((b << 3) | (b >> 2));
}

}  // namespace

StretchBlit::StretchBlit(QSize maxSize) : work_(maxSize, QImage::Format_RGB32) {}

void StretchBlit::draw(QPainter& painter, const QImage& source, const QRect& area, int factor,
                       QPoint origin) {
  const QRect part = area & source.rect();
  if (part.isEmpty() || factor < 1) return;
  const int w = std::min(part.width(), work_.width() / factor);
  const int h = std::min(part.height(), work_.height() / factor);
  if (w <= 0 || h <= 0) return;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * factor * sizeof(QRgb);
  for (int y = 0; y < h; ++y) {
    const auto* src =
        reinterpret_cast<const Color16*>(source.constScanLine(part.y() + y)) + part.x();
    auto* first = reinterpret_cast<QRgb*>(work_.scanLine(y * factor));
    QRgb* out = first;
    for (int x = 0; x < w; ++x) {
      const QRgb c = toRgb32(src[x]);
      for (int k = 0; k < factor; ++k) *out++ = c;
    }
    for (int k = 1; k < factor; ++k) std::memcpy(work_.scanLine(y * factor + k), first, rowBytes);
  }
  painter.drawImage(origin + part.topLeft() * factor, work_, QRect(0, 0, w * factor, h * factor));
}

}  // namespace quillet
