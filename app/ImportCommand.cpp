/*
 * Checks every output path, converts all the pictures in one call to shared tiles and one shared
 * palette, and builds each output's bytes in memory before writing any of them. Data runs from the
 * kept tiles through the conversion options to the converted set, then to byte vectors matched by
 * position with the list of outputs. That order is tile file, the maps in picture order, then the
 * palette. Each failure sets the message and returns its status at once, and the summary is set
 * only after the last write.
 */
#include "ImportCommand.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "CommandLine.h"
#include "PictureCommands.h"
#include "core/MessageCatalogue.h"
#include "engine/ConvertedTiles.h"
#include "engine/TileCodec.h"
#include "formats/ImportedMap.h"
#include "formats/PaletteFormats.h"
#include "state/OpenReads.h"
#include "storage/FileIO.h"

namespace quillet {
namespace {

std::string quoted(const std::string& path) {
  return "'" + path + "'";
}

// One file to be written: the option that named it, for the message about two outputs being one
// file, and the message for a failed write.
struct Output {
  std::string option;
  std::string path;
  Message writeFailed;
};

}  // namespace

int runImportCommand(const Arguments& args, std::string& summary, std::string& message) {
  // A format must be present here, since it is dereferenced further down.
  if (args.command != Command::Import || !args.format) {
    message = "no import command";
    return kExitBadArguments;
  }
  // The single-picture fields become lists of one, so the rest handles one or several pictures
  // alike.
  const std::vector<std::string> pictures =
      args.pictures.empty() ? std::vector<std::string>{args.picture} : args.pictures;
  const std::vector<std::string> mapOuts =
      args.mapOuts.empty() ? std::vector<std::string>{args.mapOut} : args.mapOuts;
  if (mapOuts.size() != pictures.size()) {
    message = "import: --map-out names " + std::to_string(mapOuts.size()) + " map files for " +
              std::to_string(pictures.size()) + " pictures";
    return kExitBadArguments;
  }
  // The order here must match the order in which `written` is filled, as both are indexed together
  // when writing.
  std::vector<Output> outputs = {{"-o", args.output, Message::TileFileSaveFailed}};
  for (const std::string& mapOut : mapOuts)
    outputs.push_back({"--map-out", mapOut, Message::TilemapSaveFailed});
  outputs.push_back({"--cgram-out", args.cgramOut, Message::PaletteSaveFailed});
  std::vector<CommandInput> inputs;
  for (const std::string& picture : pictures) inputs.push_back({"picture", picture});
  if (!args.tilesIn.empty()) inputs.push_back({"--tiles-in file", args.tilesIn});
  for (const std::string& mask : args.priorityFrom)
    inputs.push_back({"--priority-from picture", mask});
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    message = outputOverInputError("import", outputs[i].path, inputs);
    if (!message.empty()) return kExitBadArguments;
    // Looking only at earlier outputs compares each pair once.
    for (std::size_t j = 0; j < i; ++j) {
      if (outputs[j].path == outputs[i].path || sameFile(outputs[j].path, outputs[i].path)) {
        message = "import: " + outputs[j].option + " and " + outputs[i].option +
                  " name the same file " + quoted(outputs[i].path);
        return kExitBadArguments;
      }
    }
  }

  const TileFormat format = *args.format;
  // The tile file whose first tiles stay and are reused, read and checked before the picture.
  std::vector<std::uint8_t> kept;
  if (!args.tilesIn.empty()) {
    FileBytesRead tilesIn = readTileFileBytes(args.tilesIn);
    if (!tilesIn.refusal.ok()) {
      message = fileMessageLine(args.tilesIn, tilesIn.refusal.message);
      return kExitFileError;
    }
    kept = std::move(tilesIn.file.bytes);
    // The tile count below is a division that relies on whole tiles: at 32 bytes per tile, 70
    // bytes leave 6 over and are refused.
    if (kept.size() % tileFormat(format).bytesPerTile != 0) {
      message = fileMessageLine(args.tilesIn,
                                messageFilled(Message::TilesInNotWholeTiles,
                                              {std::to_string(kept.size()),
                                               std::to_string(tileFormat(format).bytesPerTile)}));
      return kExitFileError;
    }
  }
  ConversionOptions options;
  // Zero means no limit was given, so the subpalettes from the base up to 7 may be used: base 3
  // leaves 5.
  options.maxSubpalettes = args.subpalettes != 0 ? args.subpalettes : 8 - args.paletteBase;
  options.paletteBase = args.paletteBase;
  options.flips = !args.noFlips;
  // Without a given base the new tiles follow the kept ones: 2048 kept bytes at 32 per tile give
  // base 64, and no kept file gives 0.
  options.tileBase = args.tileBaseGiven
                         ? args.mapLayout.tileBase
                         : static_cast<int>(kept.size() / tileFormat(format).bytesPerTile);
  const std::vector<std::uint8_t> reusable = keptTileIndices(kept, format, options.tileBase);
  options.reusableTiles = reusable;
  PictureSetFileConversion read = convertPictureFiles(pictures, format, options);
  // A negative `failedPicture` means that no single picture is to blame; the `max` below turns it
  // into index 0 when there is just one.
  if (!read.refusal.ok()) {
    // A refusal of all pictures together names the first when it is the only one.
    if (read.failedPicture < 0 && pictures.size() > 1) {
      message = "import: " + read.refusal.message;
    } else {
      message = fileMessageLine(pictures[static_cast<std::size_t>(std::max(read.failedPicture, 0))],
                                read.refusal.message);
    }
    return kExitFileError;
  }

  std::vector<PictureMap>& maps = read.conversion.maps;
  std::vector<std::vector<std::uint8_t>> written = {
      bankWithPicture(kept, format, read.conversion.shared)};
  std::string mapCounts;
  for (std::size_t i = 0; i < maps.size(); ++i) {
    // Masks pair with pictures by position, so a list that is not empty needs one for each. The
    // mask is applied before the map's bytes are made.
    if (!args.priorityFrom.empty()) {
      const Refusal mask = readPriorityMaskFile(args.priorityFrom[i], maps[i]);
      if (!mask.ok()) {
        message = fileMessageLine(args.priorityFrom[i], mask.message);
        return kExitFileError;
      }
    }
    const MapLayout layout =
        importedMapLayout(maps[i].cols, maps[i].rows, format,
                          args.mapOrderGiven ? std::optional(args.mapLayout.order) : std::nullopt);
    std::vector<std::uint8_t> bytes;
    // The layout is checked first, and the bytes are made only if it passes.
    if (checkLayout(layout) != ShapeResult::Ok ||
        shapedMapBytes(importedShapedMap(maps[i].map, layout), bytes) != ShapeResult::Ok) {
      message = fileMessageLine(
          pictures[i], messageFilled(Message::PictureScreensNotWhole,
                                     {std::to_string(maps[i].cols), std::to_string(maps[i].rows)}));
      return kExitFileError;
    }
    written.push_back(std::move(bytes));
    mapCounts += ", " + std::to_string(maps[i].cols * maps[i].rows) + " cells (" +
                 std::to_string(maps[i].cols) + " x " + std::to_string(maps[i].rows) +
                 (layout.order == MapOrder::Screens ? " in screens" : "") + ")";
  }
  written.push_back(cgramBytes(read.conversion.shared.palette.data()));
  // Every conversion has succeeded by now, so an earlier refusal leaves all outputs untouched. A
  // failed write stops here, with the outputs before it already replaced.
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (!writeFileReplacing(outputs[i].path, written[i].data(), written[i].size())) {
      message = fileMessageLine(outputs[i].path, messageFilled(outputs[i].writeFailed));
      return kExitFileError;
    }
  }
  const ConvertedPicture& shared = read.conversion.shared;
  // For example "12 tiles from tile 64, 3 subpalettes, 960 cells (32 x 30)"; a base of 0 is left
  // out.
  summary = std::to_string(shared.tileCount()) + " tiles" +
            (shared.tileBase > 0 ? " from tile " + std::to_string(shared.tileBase) : "") + ", " +
            std::to_string(shared.subpaletteCount) + " subpalettes" + mapCounts;
  return kExitDone;
}

}  // namespace quillet
