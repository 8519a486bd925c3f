#pragma once
// Tilemap files: headerless little-endian 16-bit map entries, row after row.
#include <cstdint>
#include <string>
#include <vector>

namespace quillet {

struct TileMap;

constexpr std::size_t kTilemapReadCap = 12800;  // the whole 6400-entry buffer

// Applies the bytes of an opened tilemap file to `map`: 32 x 30 layout, the first
// min(N, 12800) bytes copied over the entry buffer from its first byte (the rest untouched;
// an odd last byte sets only the low byte of its entry). Does not touch `modified`.
void loadTilemapBytes(TileMap& map, const std::vector<std::uint8_t>& bytes);

// rows runs of cols entries, each low byte first: rows * cols * 2 bytes.
std::vector<std::uint8_t> tilemapBytes(const TileMap& map);

// Writes tilemapBytes(map) to `path`; false on failure.
bool writeTilemap(const std::string& path, const TileMap& map);

}  // namespace quillet
