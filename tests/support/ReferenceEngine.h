#pragma once
// The straightforward codec and renderer: one pixel at a time, the linear colour search, the
// cell assembled in a scratch tile. The fast versions must give the same bytes and pixels;
// tests compare against these and the benchmarks time them as the reference.
#include <cstdint>

#include "core/Types.h"
#include "engine/Renderer.h"

namespace quillet {

std::int32_t decodeTilesReference(const std::uint8_t* tileData, std::int32_t bankBytes,
                                  TileFormat format, const Color16* palette, Color16* pixels);

void encodeTilesReference(const Color16* pixels, std::int32_t bankBytes, TileFormat format,
                          const Color16* palette, std::uint8_t* tileData);

void renderTileMapReference(Color16* buffer, const TileMap& map, std::int32_t stride,
                            RenderMode mode, const TileSource& source);

// The map view: view cell (x, y) of the 40 x 30 shows map cell (origin.col + x, origin.row + y)
// when the map has it.
void renderMapViewReference(Color16* buffer, const TileMap& map, std::int32_t stride,
                            const TileSource& source, CellPos origin);

}  // namespace quillet
