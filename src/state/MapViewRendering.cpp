/*
 * Gathers the bank in use, its format, the palette and the drawing settings into a TileSource, and
 * passes it to the renderer with mainMap and the scroll position. Each render function first
 * checks that mapBuffer has its full size and otherwise draws nothing.
 */
#include "state/MapViewRendering.h"

#include "formats/MapLayout.h"

namespace quillet {

TileSource tileSourceOf(const EditorState& state, RecolourCache* cache) {
  // The source points into the bank's own buffers, so it must not be kept across a change that
  // resizes them. With no valid bank it stays at its defaults.
  TileSource source;
  if (state.curBank < 0 || state.curBank > 1) return source;
  const int b = state.curBank;
  source.pixels = state.banks[b].pixels.data();
  // The count is limited to the shorter of the two buffers: a pixelCount of 16384 with only 8192
  // indices becomes 8192, and a negative one becomes 0.
  const std::size_t held = std::min(state.banks[b].pixels.size(), state.banks[b].indices.size());
  source.indices = state.banks[b].indices.data();
  source.pixelCount = static_cast<std::int32_t>(
      std::min<std::size_t>(std::max(state.banks[b].pixelCount, 0), held));
  source.format = static_cast<TileFormat>(state.banks[b].format);
  source.palette = state.activePalette;
  source.paletteSupport = state.paletteSupport;
  source.sheetScroll = state.sheetScroll;
  source.recolourCache = cache;
  if (state.mapShape) drawAsShaped(source, *state.mapShape, state.mapHeldMask);
  return source;
}

void renderMapCells(EditorState& s, RecolourCache& cache, CellRect cells) {
  if (s.mapBuffer.size() < static_cast<std::size_t>(kMapBufferPixels)) return;
  renderMapCells(s.mapBuffer.data(), s.mainMap, kMapBufferWidth, tileSourceOf(s, &cache), cells,
                 s.mapScroll);
}

void renderMapView(EditorState& s, RecolourCache& cache) {
  if (s.mapBuffer.size() < static_cast<std::size_t>(kMapBufferPixels)) return;
  renderMapView(s.mapBuffer.data(), s.mainMap, kMapBufferWidth, tileSourceOf(s, &cache),
                s.mapScroll);
}

void renderScrolledMapView(EditorState& s, RecolourCache& cache, CellPos from) {
  if (s.mapBuffer.size() < static_cast<std::size_t>(kMapBufferPixels)) return;
  scrollMapView(s.mapBuffer.data(), s.mainMap, kMapBufferWidth, tileSourceOf(s, &cache), from,
                s.mapScroll);
}

}  // namespace quillet
