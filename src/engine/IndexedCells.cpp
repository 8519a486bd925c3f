/*
 * Draws an 8 x 8 cell of colour indices through a prepared colour table. CellColours::set must run
 * first, since it fills both the full table the plain path reads and the split bytes the shuffle
 * path reads. drawIndexedCell then picks the path for each cell.
 */
#include "engine/IndexedCells.h"

#include <cstring>

#include "engine/CellWriter.h"
#include "engine/FastPaths.h"
#include "engine/PixelOps.h"

namespace quillet {
namespace {

template <bool FlipHorizontal, bool FlipVertical>
void drawRows(Color16* dst, std::int32_t stride, const std::uint8_t* indices,
              const Color16* colours) {
  writeCell<FlipHorizontal, FlipVertical>(dst, stride, indices,
                                          [colours](std::uint8_t i) { return colours[i]; });
}

using RowDrawer = void (*)(Color16*, std::int32_t, const std::uint8_t*, const Color16*);
// Indexed by the flip bits themselves, so the order relies on FlipX being 1 and FlipY being 2.
constexpr RowDrawer kRowDrawers[4] = {drawRows<false, false>, drawRows<true, false>,
                                      drawRows<false, true>, drawRows<true, true>};

void drawPlain(Color16* dst, std::int32_t stride, const std::uint8_t* indices,
               const CellColours& colours, unsigned flips) {
  kRowDrawers[flips & (FlipX | FlipY)](dst, stride, indices, colours.colours);
}

#if QUILLET_SSSE3
// Two rows of indices per vector: one shuffle gives the low bytes of their colours, one the
// high bytes, and interleaving the two gives the 16 pixels in order.
QUILLET_SHUFFLES void drawShuffled(Color16* dst, std::int32_t stride, const std::uint8_t* indices,
                                   const CellColours& colours, unsigned flips) {
  auto load = [](const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); };
  const __m128i low = load(colours.low);
  const __m128i high = load(colours.high);
  // Reverses each half on its own, because the vector holds two separate rows of eight.
  const __m128i mirror = _mm_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  const bool flipX = (flips & FlipX) != 0;
  const bool flipY = (flips & FlipY) != 0;
  for (int y = 0; y < 8; y += 2) {
    const __m128i rows = load(indices + 8 * y);
    const __m128i drawn = flipX ? _mm_shuffle_epi8(rows, mirror) : rows;
    // A byte shuffle looks only at an index's low four bits and its top bit, so index 18 would
    // draw colour 2. That is why larger indices must take the plain path.
    const __m128i lo = _mm_shuffle_epi8(low, drawn);
    const __m128i hi = _mm_shuffle_epi8(high, drawn);
    // Flipped vertically, source rows 2 and 3 (y = 2) land on rows 5 and 4.
    Color16* first = dst + (flipY ? 7 - y : y) * stride;
    Color16* second = dst + (flipY ? 6 - y : y + 1) * stride;
    // The low byte goes first to match little-endian pixels: 0x1F and 0x7C make 0x7C1F.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(first), _mm_unpacklo_epi8(lo, hi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(second), _mm_unpackhi_epi8(lo, hi));
  }
}
#endif

}  // namespace

void CellColours::set(const Color16* palette, int first) {
  // The row from palette[first] to the end, then around from palette[0].
  const int start = first & 0xFF;
  // With first = 250, six colours fill entries 0 to 5 and the next copy puts palette[0] to
  // palette[249] after them. With first = 0 that second copy is empty.
  std::memcpy(colours, palette + start, (256 - start) * sizeof(Color16));
  std::memcpy(colours + (256 - start), palette, start * sizeof(Color16));
  for (int i = 0; i < 16; ++i) {
    low[i] = static_cast<std::uint8_t>(colours[i]);
    high[i] = static_cast<std::uint8_t>(colours[i] >> 8);
  }
}

template <bool Fast>
void drawIndexedCell(Color16* dst, std::int32_t stride, const std::uint8_t* indices,
                     const CellColours& colours, unsigned flips, bool allBelow16) {
#if QUILLET_SSSE3
  if constexpr (Fast) {
    if (allBelow16 && processorHasByteShuffles()) {
      drawShuffled(dst, stride, indices, colours, flips);
      return;
    }
  }
#endif
  (void)allBelow16;
  drawPlain(dst, stride, indices, colours, flips);
}

// The template's body is visible only here, so other files link against these two instantiations.
template void drawIndexedCell<true>(Color16*, std::int32_t, const std::uint8_t*,
                                    const CellColours&, unsigned, bool);
template void drawIndexedCell<false>(Color16*, std::int32_t, const std::uint8_t*,
                                     const CellColours&, unsigned, bool);

}  // namespace quillet
