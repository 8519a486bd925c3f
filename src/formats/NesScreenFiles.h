#pragma once
// Writing the NES screen files the editor keeps: the map as the nametable file it came from and
// the NES palette.
#include <cstdint>
#include <string>
#include <vector>

#include "core/FileStamp.h"
#include "core/TileMap.h"
#include "formats/NesNametable.h"
#include "formats/NesPalette.h"

namespace quillet {

// The bytes of the nametable file of `map` (record.grid's cells from its top-left); empty when
// the map holds fewer cells than the grid.
std::vector<std::uint8_t> mapNametableBytes(const NametableRecord& record, const TileMap& map);

// Writes those bytes as the whole of `path`; false when there are none or the write failed.
// `written`, when given, gets the stamp of the file as written.
bool writeNametable(const std::string& path, const NametableRecord& record, const TileMap& map,
                    FileStamp* written = nullptr);
bool writeNesPalette(const std::string& path, const NesPalette& palette);

}  // namespace quillet
