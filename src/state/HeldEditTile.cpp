/*
 * Tells whether the tile being edited differs from the current tile of the current bank. The
 * bank's tile is first built as an edit tile with indices and colours, then the indices alone are
 * compared, so a difference in colour does not count.
 */
#include "state/HeldEditTile.h"

#include <algorithm>

#include "engine/PixelOps.h"
#include "engine/Renderer.h"

namespace quillet {
namespace {

constexpr int kTilePixels = 64;

}  // namespace

bool bankTileAsEditTile(const EditorState& s, EditTile& out) {
  const int b = s.curBank;
  if (!s.bankLoaded(b)) return false;
  const Bank& bank = s.banks[b];
  const std::size_t at = static_cast<std::size_t>(s.curTile) * kTilePixels;
  if (at + kTilePixels > static_cast<std::size_t>(std::max(bank.pixelCount, 0)) ||
      at + kTilePixels > bank.pixels.size() || at + kTilePixels > bank.indices.size()) {
    return false;
  }
  const auto from = static_cast<std::ptrdiff_t>(at);
  std::copy_n(bank.indices.begin() + from, kTilePixels, out.indices.begin());
  const int paletteNumber = (s.curAttr & kPaletteMask) >> kPaletteShift;
  // The palette number affects the colours only; the indices copied above are the bank's own
  // either way.
  if (paletteNumber != 0 && s.paletteSupport) {
    colourByPaletteNumber(out.indices.data(), kTilePixels, s.activePalette,
                          static_cast<TileFormat>(bank.format), paletteNumber, out.pixels.data());
  } else {
    copy16(out.pixels.data(), bank.pixels.data() + at, kTilePixels, CopyPlain);
  }
  return true;
}

bool editTileHasUnwrittenPixels(const EditorState& s) {
  EditTile bankTile;
  if (!bankTileAsEditTile(s, bankTile)) return false;
  const int format = s.banks[s.curBank].format;
  const int bits = format >= 0 && format < kTileFormatCount ? tileFormat(format).bitsPerPixel : 8;
  // Bits the format cannot store are ignored: at 4 bits the mask is 15, so indices 19 and 3 count
  // as equal.
  const auto stored = static_cast<std::uint8_t>((1u << bits) - 1u);
  for (int i = 0; i < kTilePixels; ++i) {
    if (((s.editIndices[i] ^ bankTile.indices[i]) & stored) != 0) return true;
  }
  return false;
}

}  // namespace quillet
