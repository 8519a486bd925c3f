#pragma once
// The codec's decode on its plain table-driven paths only, without the processor-specific fast
// paths (what decodeBank does in a build without them). The benchmarks time the fast paths
// against it in the same run. Encoding has no fast path: encodeBank is its plain path.
#include <cstdint>

#include "core/Types.h"

namespace quillet {

std::int32_t decodeBankPlain(const std::uint8_t* tileData, std::int32_t bankBytes,
                             TileFormat format, const Color16* palette, Color16* pixels);
std::int32_t decodeBankPlain(const std::uint8_t* tileData, std::int32_t bankBytes,
                             TileFormat format, const Color16* palette, Color16* pixels,
                             std::uint8_t* indices);

}  // namespace quillet
