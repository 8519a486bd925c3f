#pragma once
// The codec's entry points on their plain table-driven paths only, without the
// processor-specific fast paths (what the entry points do in a build without them). The
// benchmarks time the fast paths against these in the same run.
#include <cstdint>

#include "core/Types.h"

namespace quillet {

std::int32_t decodeBankPlain(const std::uint8_t* tileData, std::int32_t bankBytes,
                             TileFormat format, const Color16* palette, Color16* pixels);

void encodeBankPlain(const Color16* pixels, std::int32_t bankBytes, TileFormat format,
                     const Color16* palette, std::uint8_t* tileData);

}  // namespace quillet
