#include "ImportCommand.h"

#include <array>
#include <vector>

#include "CommandLine.h"
#include "PictureCommands.h"
#include "commands/ImportRefusals.h"
#include "core/EditorState.h"
#include "engine/PictureConversion.h"
#include "engine/TileCodec.h"
#include "files/FileIO.h"
#include "files/TilemapFile.h"
#include "platform/FileNames.h"
#include "platform/PngPictures.h"

namespace quillet {
namespace {

// The largest map the editor holds, as the menu's import takes it.
constexpr MapLimits kPictureLimits{kMapLimitCols, kMapLimitRows, kMapEntryCapacity};

// The palette as 256 SNES CGRAM words, low byte first: red in bits 0-4, green 5-9, blue 10-14.
std::vector<std::uint8_t> cgramWords(const std::array<Color16, 256>& palette) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(512);
  for (const Color16 c : palette) {
    const int word = (c >> 11) | (((c >> 6) & 31) << 5) | ((c & 31) << 10);
    bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
  }
  return bytes;
}

std::vector<std::uint8_t> tileBytes(const ConvertedPicture& picture, TileFormat format) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(picture.tileCount()) *
                                  bytesPerTile[format]);
  encodeTileIndices(picture.tiles.data(), picture.tileCount(), format, bytes.data());
  return bytes;
}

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
  } outputs[] = {{"-o", args.output}, {"--map-out", args.mapOut}, {"--cgram-out", args.cgramOut}};
  for (std::size_t i = 0; i < std::size(outputs); ++i) {
    message = outputOverInputError("import", outputs[i].path, {{"picture", args.picture}});
    if (!message.empty()) return kExitBadArguments;
    for (std::size_t j = 0; j < i; ++j) {
      if (outputs[j].path == outputs[i].path || sameFile(outputs[j].path, outputs[i].path)) {
        message = std::string("import: ") + outputs[j].option + " and " + outputs[i].option +
                  " name the same file " + quoted(outputs[i].path);
        return kExitBadArguments;
      }
    }
  }

  const PicturePng png = readPicturePng(toDialogPath(args.picture), kPictureLimits);
  if (!png.ok()) {
    message = quoted(args.picture) + ": " + png.error.toStdString();
    return kExitFileError;
  }
  const TileFormat format = *args.format;
  ConversionOptions options;
  options.maxSubpalettes = args.subpalettes;
  options.flips = !args.noFlips;
  const PictureConversion conversion =
      convertPicture(png.width, png.height, png.pixels, format, kPictureLimits, options);
  if (!conversion.ok()) {
    message = quoted(args.picture) + ": " +
              conversionRefusalText(conversion.error, png.width, png.height, kPictureLimits)
                  .toStdString();
    return kExitFileError;
  }

  const ConvertedPicture& picture = conversion.picture;
  const std::vector<std::uint8_t> written[] = {tileBytes(picture, format), mapBytes(picture),
                                               cgramWords(picture.palette)};
  for (std::size_t i = 0; i < std::size(outputs); ++i) {
    if (!writeFileReplacing(outputs[i].path, written[i].data(), written[i].size())) {
      message = "could not write " + quoted(outputs[i].path);
      return kExitFileError;
    }
  }
  summary = std::to_string(picture.tileCount()) + " tiles, " +
            std::to_string(picture.subpaletteCount) + " subpalettes, " +
            std::to_string(picture.cols * picture.rows) + " cells (" +
            std::to_string(picture.cols) + " x " + std::to_string(picture.rows) + ")";
  return kExitDone;
}

}  // namespace quillet
