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
// min(N, 12800) bytes copied into the entry buffer from its first byte, every entry past them 0
// (an odd last byte is the low byte of an entry whose high byte is 0). Does not touch
// `modified`.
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
// - a file of up to 12800 bytes, the map at the size opening gave it (32 x 30): the whole map,
//   rows x cols entries, and a longer file's bytes past the map after them. A file shorter than
//   the map is written at the map's length: the entries past its end (0 from the open, or placed
//   since) are the map's as much as the others.
// - a file of up to 12800 bytes, the map at another size (set with the keys): tilemapBytes(map),
//   rows x cols entries. Every byte of such a file is in the entry buffer, so the size the user
//   chose is what the file keeps.
std::vector<std::uint8_t> tilemapSaveBytes(const TileMap& map, const TilemapLoadRecord& record);

// The file's bytes with the map's edits, as a layout chosen for the map reads them:
// tilemapSaveBytes, except that a file shorter than the map at the size it opened with keeps its
// own length while every entry past its end still holds the 0 the open gave it.
std::vector<std::uint8_t> tilemapFileBytes(const TileMap& map, const TilemapLoadRecord& record);

// Writes tilemapSaveBytes(map, record) to `path`; false on failure. When written, `written` (if
// given) gets the stamp of the file as written.
bool writeTilemap(const std::string& path, const TileMap& map, const TilemapLoadRecord& record,
                  FileStamp* written = nullptr);

}  // namespace quillet
