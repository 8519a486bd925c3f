#pragma once
// What the status line's second field says about the thing under the mouse pointer.
#include <cstdint>
#include <string>

#include "core/Types.h"

namespace quillet {

// A map cell: its column and row, its entry in hex, its tile, palette and flips, as
// "12,5 $C7FF tile 1023 pal 1 XY" (flips "X", "Y", "XY" or "-").
std::string cellStatusText(int col, int row, MapEntry entry);
// A tile of the Tile Viewer's sheet: "tile 115 ($073)".
std::string tileStatusText(int tile);

// How many map cells draw a tile, after its tileStatusText: "unused", "1 use", "12 uses".
std::string tileUsesText(std::uint32_t cells);

// The widest text a map cell gives, for fitting the field's font.
inline constexpr const char* kWidestCellStatus = "79,199 $FFFF tile 1023 pal 7 XY";

}  // namespace quillet
