#pragma once
// Thin lines between the cells of a window's picture, drawn on screen only, over whatever the
// picture shows. Each line is a one-pixel checker of black and white, so it stays visible on
// black, white and every colour in between.
#include <QRect>

class QPainter;

namespace quillet {

// Lines between `cols` x `rows` cells of `cellSize` pixels whose grid starts at the window's
// (0, 0): the first pixel column of cells 1 .. cols - 1 and the first pixel row of rows
// 1 .. rows - 1. Only the parts inside `area` are drawn. Pixel (x, y) of a line is white when
// x + y is even, black otherwise.
void drawGridLines(QPainter& painter, const QRect& area, int cols, int rows, int cellSize);

// The NES attribute areas over a map view of `cols` x `rows` cells of `cellSize` pixels that
// shows map cells from (firstCol, firstRow) on: checker lines between the 2 x 2-cell areas and
// solid lines between the 4 x 4-cell ones (an attribute byte's), where map columns and rows
// that are multiples of 2 or 4 begin. Only the parts inside `area` are drawn.
void drawAttributeAreaLines(QPainter& painter, const QRect& area, int cols, int rows, int cellSize,
                            int firstCol, int firstRow);

}  // namespace quillet
