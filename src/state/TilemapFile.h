#pragma once
// Tilemap files: headerless little-endian 16-bit map entries, row after row.
#include <cstdint>
#include <string>
#include <vector>

#include "storage/FileIO.h"

namespace quillet {

struct TileMap;
struct TilemapLoadRecord;

constexpr std::size_t kTilemapReadCap = 12800;        // the whole 6400-entry buffer
constexpr std::size_t kTilemapFileLimit = 64u << 20;  // the longest tilemap file that opens

// Applies the bytes of an opened tilemap file to `map`: 32 x 30 layout, the first
// min(N, 12800) bytes copied over the entry buffer from its first byte (the rest untouched;
// an odd last byte sets only the low byte of its entry). Does not touch `modified`.
void loadTilemapBytes(TileMap& map, const std::vector<std::uint8_t>& bytes);

// rows runs of cols entries, each low byte first: rows * cols * 2 bytes.
std::vector<std::uint8_t> tilemapBytes(const TileMap& map);

// Writes tilemapBytes(map) to `path`; false on failure.
bool writeTilemap(const std::string& path, const TileMap& map);

// The whole tilemap file: TooLarge, before anything is read, past kTilemapFileLimit.
FileRead readWholeTilemapFile(const std::string& path);

// Opens the whole bytes of a tilemap file into `map` as loadTilemapBytes does (32 x 30, whatever
// the file's length; the keys set the real size), and fills `record` for the save. Does not
// touch `modified`. False, with map and record unchanged, when the record's bytes cannot be held.
bool loadTilemap(TileMap& map, TilemapLoadRecord& record, const std::vector<std::uint8_t>& bytes);

// The bytes a save of `map` writes, given what was loaded:
// - nothing loaded (record.loaded false): tilemapBytes(map).
// - a file longer than 12800 bytes: the whole entry buffer's 12800 bytes (the map's rows x cols
//   entries first, whatever its size now), then the file's bytes past them unchanged: the file
//   keeps its length and every byte the map does not cover. No size the keys set reaches the
//   bytes past the buffer, so no size chosen can mean dropping them.
// - a file of up to 12800 bytes, the map at the size opening gave it (32 x 30): the file's
//   length, the map's edits in their places and the file's bytes past the map after them; an
//   entry edited past the file's end makes it rows x cols x 2 bytes long, so no edit is dropped.
// - a file of up to 12800 bytes, the map at another size (set with the keys): tilemapBytes(map),
//   rows x cols entries. Every byte of such a file is in the entry buffer, so the size the user
//   chose is what the file keeps.
std::vector<std::uint8_t> tilemapSaveBytes(const TileMap& map, const TilemapLoadRecord& record);

// Writes tilemapSaveBytes(map, record) to `path`; false on failure. When written, `written` (if
// given) gets the stamp of the file as written.
bool writeTilemap(const std::string& path, const TileMap& map, const TilemapLoadRecord& record,
                  FileStamp* written = nullptr);

}  // namespace quillet
