// The Tile Editor's shape tools on 8 x 8 tiles drawn as rows of characters: '.' is 0, a digit
// its value.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/TileDrawing.h"

namespace quillet {
namespace {

using Tile = std::array<Color16, 64>;

// `rows` must hold at least 64 characters, as the loop reads that many without looking for an end.
// Adjacent string literals join with no newline between them, so character 8 * y + x is pixel (x,
// y).
Tile tileOf(const char* rows) {
  Tile t{};
  for (int i = 0; i < 64; ++i) t[i] = rows[i] == '.' ? 0 : static_cast<Color16>(rows[i] - '0');
  return t;
}

// The line break after column 7 makes a failed comparison print as a grid. tileOf takes no line
// breaks, so expected drawings pass through tileOf and then this function before they are
// compared. Values above 9 would show as the characters that follow '9'.
std::string rowsOf(const Tile& t) {
  std::string s;
  for (int i = 0; i < 64; ++i) {
    s += t[i] == 0 ? '.' : static_cast<char>('0' + t[i]);
    if (i % 8 == 7) s += '\n';
  }
  return s;
}

TEST(FloodFillTile, FillsTheFourConnectedAreaOfOneValueUpToTheTilesEdges) {
  // The 1s wall off the top-left corner; the 1s and the 2s meet only corner to corner at
  // (3, 3)-(4, 4), so the bottom-left area is closed too.
  const Tile start = tileOf(
      "...1...."
      "...1...."
      "...1...."
      "1111...."
      "....2..."
      "....2..."
      "....2..."
      "....2...");
  Tile corner = start;
  floodFillTile(corner.data(), 0, 0, 7);
  EXPECT_EQ(rowsOf(corner), rowsOf(tileOf("7771...."
                                          "7771...."
                                          "7771...."
                                          "1111...."
                                          "....2..."
                                          "....2..."
                                          "....2..."
                                          "....2...")));
  // From the last pixel the flood runs along all four edges of the rest.
  Tile rest = start;
  // A flood that also stepped diagonally would slip from (4, 3) to (3, 4), between the last 1 and
  // the first 2, and fill the bottom-left area; the expected rows keep it at 0.
  floodFillTile(rest.data(), 7, 7, 5);
  EXPECT_EQ(rowsOf(rest), rowsOf(tileOf("...15555"
                                        "...15555"
                                        "...15555"
                                        "11115555"
                                        "....2555"
                                        "....2555"
                                        "....2555"
                                        "....2555")));
  // The wall itself is an area of its own value.
  Tile wall = start;
  // The start is the top of the wall. Pixel (0, 3) changes only if the flood goes down column 3
  // and then turns left along row 3.
  floodFillTile(wall.data(), 3, 0, 9);
  EXPECT_EQ(wall[3 * 8 + 0], 9);
  EXPECT_EQ(wall[0], 0);
}

TEST(FloodFillTile, TheSameValueOrAStartOutsideChangesNothing) {
  const Tile start = tileOf(
      "12121212"
      "21212121"
      "12121212"
      "21212121"
      "12121212"
      "21212121"
      "12121212"
      "21212121");
  // Each entry is x, y and the new value. The first gives pixel (0, 0) the 1 it already has; the
  // others start one step outside each of the four sides. Their 3 occurs nowhere in the tile, so a
  // stray write shows: (8, 0) taken as a plain offset would be pixel (0, 1).
  for (auto [x, y, v] : {std::array{0, 0, 1}, {-1, 0, 3}, {8, 0, 3}, {0, 8, 3}, {0, -1, 3}}) {
    Tile t = start;
    floodFillTile(t.data(), x, y, static_cast<Color16>(v));
    EXPECT_EQ(t, start) << x << "," << y;
  }
  // A checkerboard has no 4-connected neighbours: one pixel changes.
  Tile t = start;
  floodFillTile(t.data(), 7, 7, 3);
  EXPECT_EQ(t[63], 3);
  // Pixel 63 held 1 at the start, so putting it back lets one comparison cover the other 63
  // pixels.
  t[63] = 1;
  EXPECT_EQ(t, start);
}

TEST(DrawTileShapes, LinesAndRectanglesIncludeBothEndsInAnyOrder) {
  struct Case {
    const char* name;
    bool rectangle;
    // The ends may come in either order and may lie outside the tile. In the clipped case the
    // sides at x = -2, y = -2 and y = 9 vanish and only column 2 remains; moving the corners to
    // the nearest edge would draw a full outline instead.
    int x0, y0, x1, y1;
    // For the shallow line to (7, 2) the row is 2 * x / 7 rounded: x = 1 gives 0.29, row 0; x = 2
    // gives 0.57, row 1; x = 6 gives 1.71, row 2.
    const char* rows;
  } cases[] = {
      {"one point", false, 3, 4, 3, 4,
       "........"
       "........"
       "........"
       "........"
       "...1...."
       "........"
       "........"
       "........"},
      {"diagonal, corner to corner", false, 7, 7, 0, 0,
       "1......."
       ".1......"
       "..1....."
       "...1...."
       "....1..."
       ".....1.."
       "......1."
       ".......1"},
      {"shallow", false, 0, 0, 7, 2,
       "11......"
       "..1111.."
       "......11"
       "........"
       "........"
       "........"
       "........"
       "........"},
      {"shallow, the middle pixel half-way between two rows", false, 0, 0, 2, 1,
       "1......."
       ".11....."
       "........"
       "........"
       "........"
       "........"
       "........"
       "........"},
      {"steep", false, 1, 0, 3, 7,
       ".1......"
       ".1......"
       "..1....."
       "..1....."
       "..1....."
       "..1....."
       "...1...."
       "...1...."},
      {"rectangle, corners swapped", true, 6, 5, 1, 1,
       "........"
       ".111111."
       ".1....1."
       ".1....1."
       ".1....1."
       ".111111."
       "........"
       "........"},
      {"rectangle along the tile's edges", true, 0, 0, 7, 7,
       "11111111"
       "1......1"
       "1......1"
       "1......1"
       "1......1"
       "1......1"
       "1......1"
       "11111111"},
      {"rectangle of one row", true, 2, 3, 5, 3,
       "........"
       "........"
       "........"
       "..1111.."
       "........"
       "........"
       "........"
       "........"},
      {"clipped at the edges", true, -2, -2, 2, 9,
       "..1....."
       "..1....."
       "..1....."
       "..1....."
       "..1....."
       "..1....."
       "..1....."
       "..1....."},
  };
  for (const Case& c : cases) {
    // A blank tile for each case, so pixels drawn by an earlier shape cannot hide a missing one.
    Tile t{};
    if (c.rectangle) {
      drawTileRectangle(t.data(), c.x0, c.y0, c.x1, c.y1, 1);
    } else {
      drawTileLine(t.data(), c.x0, c.y0, c.x1, c.y1, 1);
    }
    EXPECT_EQ(rowsOf(t), rowsOf(tileOf(c.rows))) << c.name;
  }
}

}  // namespace
}  // namespace quillet
