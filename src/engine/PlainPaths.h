#pragma once
// The codec's and the renderer's entry points on their plain table-driven paths only, without
// the processor-specific fast paths (what the entry points do in a build without them). The
// benchmarks time the fast paths against these in the same run.
#include <cstdint>

#include "core/Types.h"
#include "engine/Renderer.h"

namespace quillet {

std::int32_t decodeBankPlain(const std::uint8_t* tileData, std::int32_t bankBytes,
                             TileFormat format, const Color16* palette, Color16* pixels);

void encodeBankPlain(const Color16* pixels, std::int32_t bankBytes, TileFormat format,
                     const Color16* palette, std::uint8_t* tileData);

void renderTileMapPlain(Color16* buffer, const TileMap& map, std::int32_t stride, RenderMode mode,
                        const TileSource& source);

}  // namespace quillet
