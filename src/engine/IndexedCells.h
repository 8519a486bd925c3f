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
// `allBelow16` (every index is below 16) lets the fast path draw the cell with byte shuffles
// on the 16 colours where the processor has them; Fast = false is the plain path alone.
template <bool Fast>
void drawIndexedCell(Color16* dst, std::int32_t stride, const std::uint8_t* indices,
                     const CellColours& colours, unsigned flips, bool allBelow16);

}  // namespace quillet
