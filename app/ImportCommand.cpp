#include "ImportCommand.h"

#include <vector>

#include "CommandLine.h"
#include "PictureCommands.h"
#include "commands/FileReads.h"
#include "core/TileMap.h"
#include "engine/ConvertedTiles.h"
#include "engine/TileCodec.h"
#include "formats/PaletteFormats.h"
#include "platform/FileNames.h"
#include "platform/Messages.h"
#include "state/TilemapFile.h"
#include "storage/FileIO.h"

namespace quillet {
namespace {

std::vector<std::uint8_t> mapBytes(const ConvertedPicture& picture) {
  TileMap map;
  map.entries = picture.map;
  map.cols = static_cast<std::uint16_t>(picture.cols);
  map.rows = static_cast<std::uint16_t>(picture.rows);
  return tilemapBytes(map);
}

std::string quoted(const std::string& path) {
  return "'" + path + "'";
}

}  // namespace

int runImportCommand(const Arguments& args, std::string& summary, std::string& message) {
  if (args.command != Command::Import || !args.format) {
    message = "no import command";
    return kExitBadArguments;
  }
  const struct {
    const char* option;
    const std::string& path;
    Message writeFailed;
  } outputs[] = {{"-o", args.output, Message::TileFileSaveFailed},
                 {"--map-out", args.mapOut, Message::TilemapSaveFailed},
                 {"--cgram-out", args.cgramOut, Message::PaletteSaveFailed}};
  std::vector<CommandInput> inputs = {{"picture", args.picture}};
  if (!args.tilesIn.empty()) inputs.push_back({"--tiles-in file", args.tilesIn});
  for (std::size_t i = 0; i < std::size(outputs); ++i) {
    message = outputOverInputError("import", outputs[i].path, inputs);
    if (!message.empty()) return kExitBadArguments;
    for (std::size_t j = 0; j < i; ++j) {
      if (outputs[j].path == outputs[i].path || sameFile(outputs[j].path, outputs[i].path)) {
        message = std::string("import: ") + outputs[j].option + " and " + outputs[i].option +
                  " name the same file " + quoted(outputs[i].path);
        return kExitBadArguments;
      }
    }
  }

  const TileFormat format = *args.format;
  // The tile file whose first tiles stay and are reused, read and checked before the picture.
  std::vector<std::uint8_t> kept;
  if (!args.tilesIn.empty()) {
    WholeFileRead tilesIn = readTileFile(args.tilesIn);
    if (!tilesIn.outcome.ok()) {
      message = fileMessageLine(args.tilesIn, tilesIn.outcome.message);
      return kExitFileError;
    }
    kept = std::move(tilesIn.file.bytes);
    if (kept.size() % tileFormat(format).bytesPerTile != 0) {
      message = fileMessageLine(args.tilesIn,
                                messageWith(Message::TilesInNotWholeTiles,
                                            {QString::number(kept.size()),
                                             QString::number(tileFormat(format).bytesPerTile)}));
      return kExitFileError;
    }
  }
  ConversionOptions options;
  options.maxSubpalettes = args.subpalettes != 0 ? args.subpalettes : 8 - args.paletteBase;
  options.paletteBase = args.paletteBase;
  options.flips = !args.noFlips;
  options.tileBase = args.tileBaseGiven
                         ? args.mapLayout.tileBase
                         : static_cast<int>(kept.size() / tileFormat(format).bytesPerTile);
  const std::vector<std::uint8_t> reusable = keptTileIndices(kept, format, options.tileBase);
  options.reusableTiles = reusable;
  const PictureRead read = readPictureToConvert(toDialogPath(args.picture), format, options);
  if (!read.outcome.ok()) {
    message = fileMessageLine(args.picture, read.outcome.message);
    return kExitFileError;
  }

  const ConvertedPicture& picture = read.conversion.picture;
  const std::vector<std::uint8_t> written[] = {bankWithPicture(kept, format, picture),
                                               mapBytes(picture),
                                               cgramBytes(picture.palette.data())};
  for (std::size_t i = 0; i < std::size(outputs); ++i) {
    if (!writeFileReplacing(outputs[i].path, written[i].data(), written[i].size())) {
      message = fileMessageLine(outputs[i].path, messageText(outputs[i].writeFailed));
      return kExitFileError;
    }
  }
  summary = std::to_string(picture.tileCount()) + " tiles" +
            (picture.tileBase > 0 ? " from tile " + std::to_string(picture.tileBase) : "") + ", " +
            std::to_string(picture.subpaletteCount) + " subpalettes, " +
            std::to_string(picture.cols * picture.rows) + " cells (" +
            std::to_string(picture.cols) + " x " + std::to_string(picture.rows) + ")";
  return kExitDone;
}

}  // namespace quillet
