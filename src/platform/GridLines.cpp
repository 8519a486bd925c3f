/*
 * Draws one-pixel lines over a grid of cells that starts at the painter's origin, limited to the
 * area given. Both functions clip to the grid first and share one cached 2 x 2 checker brush; the
 * attribute version chooses its lines by map position and draws some of them solid.
 */
#include "platform/GridLines.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace quillet {
namespace {

const QBrush& checkerBrush() {
  static const QBrush brush = [] {
    QImage checker(2, 2, QImage::Format_RGB32);
    checker.setPixel(0, 0, qRgb(255, 255, 255));
    checker.setPixel(1, 1, qRgb(255, 255, 255));
    checker.setPixel(1, 0, qRgb(0, 0, 0));
    checker.setPixel(0, 1, qRgb(0, 0, 0));
    return QBrush(checker);
  }();
  return brush;
}

}  // namespace

void drawGridLines(QPainter& painter, const QRect& area, int cols, int rows, int cellSize) {
  if (cellSize <= 0) return;
  const QRect grid(0, 0, cols * cellSize, rows * cellSize);
  const QRect clip = area & grid;
  if (clip.isEmpty()) return;
  // The brush's pattern is anchored at the window's origin, so a line looks the same whichever
  // part of it a repaint covers.
  painter.setBrushOrigin(0, 0);
  const QBrush& brush = checkerBrush();
  // Rounds up to the first line inside the clip, skipping the grid's outer edge: with 16-pixel
  // cells and a left of 20, (20 + 15) / 16 = 2, the line at x = 32.
  const int firstCol = std::max(1, (clip.left() + cellSize - 1) / cellSize);
  for (int c = firstCol; c < cols && c * cellSize <= clip.right(); ++c) {
    painter.fillRect(QRect(c * cellSize, clip.top(), 1, clip.height()), brush);
  }
  const int firstRow = std::max(1, (clip.top() + cellSize - 1) / cellSize);
  for (int r = firstRow; r < rows && r * cellSize <= clip.bottom(); ++r) {
    painter.fillRect(QRect(clip.left(), r * cellSize, clip.width(), 1), brush);
  }
}

void drawAttributeAreaLines(QPainter& painter, const QRect& area, int cols, int rows, int cellSize,
                            int firstCol, int firstRow) {
  if (cellSize <= 0) return;
  const QRect clip = area & QRect(0, 0, cols * cellSize, rows * cellSize);
  if (clip.isEmpty()) return;
  painter.setBrushOrigin(0, 0);
  const QBrush& checker = checkerBrush();
  const QBrush solid(QColor(255, 224, 0));
  for (int c = 1; c < cols; ++c) {
    // Counting in map columns keeps the lines on their areas as the view moves: with firstCol 3, c
    // = 1 is map column 4 and gets a solid line.
    const int mapCol = firstCol + c;
    if (mapCol % 2 != 0) continue;
    const QRect line = QRect(c * cellSize, clip.top(), 1, clip.height()) & clip;
    if (!line.isEmpty()) painter.fillRect(line, mapCol % 4 == 0 ? solid : checker);
  }
  for (int r = 1; r < rows; ++r) {
    const int mapRow = firstRow + r;
    if (mapRow % 2 != 0) continue;
    const QRect line = QRect(clip.left(), r * cellSize, clip.width(), 1) & clip;
    // The 4-row count restarts every 30 map rows: row 30 gives 0 and a solid line, row 32 gives 2
    // and a checker line.
    if (!line.isEmpty()) painter.fillRect(line, (mapRow % 30) % 4 == 0 ? solid : checker);
  }
}

}  // namespace quillet
