/*
 * Draws shapes straight into a caller's 64-value tile. The line and the rectangle send every point
 * through one clipped write, so their ends and corners may lie outside; the flood tests the bounds
 * itself, because it must also read the neighbour before recolouring it.
 */
#include "engine/TileDrawing.h"

#include <algorithm>
#include <cstdlib>

namespace quillet {
namespace {

constexpr int kSide = 8;

bool inside(int x, int y) {
  return x >= 0 && x < kSide && y >= 0 && y < kSide;
}

void plot(Color16* tile, int x, int y, Color16 value) {
  if (inside(x, y)) tile[y * kSide + x] = value;
}

}  // namespace

void floodFillTile(Color16* tile, int x, int y, Color16 value) {
  if (!inside(x, y)) return;
  const Color16 from = tile[y * kSide + x];
  // With an equal value a recoloured pixel would still match `from`, so the flood would push the
  // same pixels again and overrun the stack.
  if (from == value) return;
  // At most 64 pixels are ever pushed: each is recoloured as it is pushed.
  int stack[kSide * kSide];
  int top = 0;
  stack[top++] = y * kSide + x;
  tile[y * kSide + x] = value;
  while (top > 0) {
    const int at = stack[--top];
    const int px = at % kSide, py = at / kSide;
    const int next[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
    for (const auto& n : next) {
      if (!inside(n[0], n[1]) || tile[n[1] * kSide + n[0]] != from) continue;
      tile[n[1] * kSide + n[0]] = value;
      stack[top++] = n[1] * kSide + n[0];
    }
  }
}

void drawTileLine(Color16* tile, int x0, int y0, int x1, int y1, Color16 value) {
  // Bresenham's line over whole pixels.
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    plot(tile, x0, y0, value);
    if (x0 == x1 && y0 == y1) break;
    // Both tests use the error from before either step, so one pass can move diagonally. From (0,
    // 0) to (3, 1), err starts at 2 and the points are (0, 0), (1, 0), (2, 1), (3, 1).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void drawTileRectangle(Color16* tile, int x0, int y0, int x1, int y1, Color16 value) {
  const int left = std::min(x0, x1), right = std::max(x0, x1);
  const int top = std::min(y0, y1), bottom = std::max(y0, y1);
  for (int x = left; x <= right; ++x) {
    plot(tile, x, top, value);
    plot(tile, x, bottom, value);
  }
  for (int y = top; y <= bottom; ++y) {
    plot(tile, left, y, value);
    plot(tile, right, y, value);
  }
}

}  // namespace quillet
