#pragma once
// Map cells drawn from colour indices: pixel i of the cell becomes colours[indices[i]], with the
// cell's flips applied while the indices are read. The renderer recolours through these.
#include <cstdint>

#include "core/Types.h"

namespace quillet {

// The colours a recoloured cell draws with: entry i is the colour that index i becomes. The
// first 16 are also kept split into low and high bytes for the byte-shuffle path.
struct CellColours {
  Color16 colours[256];
  std::uint8_t low[16];
  std::uint8_t high[16];

  void set(const Color16* palette, int first);  // colours[i] = palette[(first + i) & 0xFF]
};

// `flips` holds FlipX and FlipY; `indices` the tile's 64 indices in row-major order.
// `allBelow16` (every index is below 16) lets the cell be drawn with byte shuffles on the 16
// colours where the processor has them.
void drawIndexedCell(Color16* dst, std::int32_t stride, const std::uint8_t* indices,
                     const CellColours& colours, unsigned flips, bool allBelow16);

// Draws the cell as drawIndexedCell does when the indices still describe the tile, that is when
// check.colours[indices[i]] == pixels[i] for all 64 pixels, and returns whether they do. On
// false the cell is to be drawn again from indices found anew.
bool drawIndexedCellChecked(Color16* dst, std::int32_t stride, const std::uint8_t* indices,
                            const CellColours& colours, unsigned flips, bool allBelow16,
                            const CellColours& check, const Color16* pixels);

}  // namespace quillet
