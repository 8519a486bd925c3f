#include "PictureCommands.h"

#include <QImage>

#include "CommandLine.h"
#include "commands/ExportPictures.h"
#include "commands/FileReads.h"
#include "document/EditorDocument.h"
#include "engine/Renderer.h"
#include "files/EditorEngine.h"
#include "files/FileIO.h"
#include "files/ImageExport.h"
#include "files/MapLayout.h"
#include "platform/FileNames.h"
#include "platform/Messages.h"

namespace quillet {
namespace {

std::string quoted(const std::string& path) {
  return "'" + path + "'";
}

// A document of its own, as the editor holds it after opening the named files through the
// same reads (commands/FileReads.h): the palette file and the CGRAM words (when given) loaded
// and in use, the tile file in bank 0 decoded in the named format, and the tilemap read in the
// shape the arguments give (files/MapLayout.h). Each load gives its message line on failure.
class PictureDocument {
 public:
  const EditorState& state() const { return document_.state(); }

  // `path` as a palette of `kind`, CGRAM words from palette entry `entry` on.
  std::string loadPalette(FileKind kind, const std::string& path, int entry = 0) {
    const PaletteFileRead read = readPaletteFile(kind, toDialogPath(path), state().loadedPalette,
                                                 static_cast<std::size_t>(entry));
    if (!read.outcome.ok()) return fileMessageLine(path, read.outcome.message);
    document_.setLoadedPalette(read.colours);
    if (state().usingDefaultPalette()) document_.swapPalettes();
    return {};
  }

  std::string loadTiles(const std::string& path, TileFormat format) {
    WholeFileRead read = readTileFile(path);
    ReadOutcome outcome = read.outcome;
    if (outcome.ok()) outcome = putTileFile(document_, 0, std::move(read.file), path, format);
    // A sheet or a map of no tiles would be a picture of nothing.
    if (outcome.ok() && state().banks[0].bytes <= 0) {
      outcome.message = messageText(Message::ExportNoTiles);
    }
    return outcome.ok() ? std::string() : fileMessageLine(path, outcome.message);
  }

  std::string loadTilemap(const std::string& path, const MapLayout& layout, bool sizeGiven) {
    const WholeFileRead read = readTilemapFile(path);
    if (!read.outcome.ok()) return fileMessageLine(path, read.outcome.message);
    ShapedMapRead shaped = readTilemapInShape(read.file.bytes, layout, sizeGiven);
    if (!shaped.outcome.ok()) return fileMessageLine(path, shaped.outcome.message);
    map_ = std::move(shaped.map);
    held_ = heldCellMask(map_);
    return {};
  }

  // The map as read, drawn as the editor draws its cells.
  QImage picture() const {
    TileMap grid;
    grid.entries = map_.entries;
    grid.cols = static_cast<std::uint16_t>(map_.layout.cols);
    grid.rows = static_cast<std::uint16_t>(map_.layout.rows);
    TileSource source = tileSourceOf(state());
    drawAsShaped(source, map_, held_);
    return mapPicture(grid, source);
  }

 private:
  EditorDocument document_;
  ShapedMap map_;
  std::vector<std::uint8_t> held_;
};

// Each pixel as a scale x scale block.
QImage replicated(const QImage& image, int scale) {
  if (scale == 1 || image.isNull()) return image;
  return image.scaled(image.width() * scale, image.height() * scale, Qt::IgnoreAspectRatio,
                      Qt::FastTransformation);
}

int fail(std::string& message, std::string text) {
  message = std::move(text);
  return kExitFileError;
}

}  // namespace

std::string fileMessageLine(const std::string& path, const QString& message) {
  const std::string text = message.toStdString();
  if (text.find(quoted(path)) != std::string::npos) return text;
  return quoted(path) + ": " + text;
}

std::string outputOverInputError(const std::string& command, const std::string& output,
                                 const std::vector<CommandInput>& inputs) {
  for (const CommandInput& input : inputs) {
    if (!input.path.empty() && sameFile(output, input.path)) {
      return command + ": -o " + quoted(output) + " would overwrite the " + input.what + " " +
             quoted(input.path);
    }
  }
  return {};
}

int runPictureCommand(const Arguments& args, std::string& message) {
  if ((args.command != Command::Render && args.command != Command::Sheet) || !args.format) {
    message = "no picture command";
    return kExitBadArguments;
  }
  const bool render = args.command == Command::Render;
  std::vector<CommandInput> inputs = {
      {"tile file", args.tiles}, {"palette file", args.palette}, {"CGRAM file", args.cgram}};
  if (render) inputs.push_back({"tilemap file", args.map});
  message = outputOverInputError(render ? "render" : "sheet", args.output, inputs);
  if (!message.empty()) return kExitBadArguments;

  PictureDocument document;
  std::string error;
  // The palette file by its kind, as the editor's command line opens it.
  if (!args.palette.empty()) {
    error = document.loadPalette(paletteKindOf(toDialogPath(args.palette)), args.palette);
  }
  if (error.empty() && !args.cgram.empty()) {
    error = document.loadPalette(FileKind::CgramFile, args.cgram, args.cgramEntry);
  }
  if (error.empty()) error = document.loadTiles(args.tiles, *args.format);
  if (error.empty() && render) {
    error = document.loadTilemap(args.map, args.mapLayout, args.mapSizeGiven);
  }
  if (!error.empty()) return fail(message, error);

  QImage picture;
  if (render) {
    picture = replicated(document.picture(), args.scale);
  } else {
    picture = sheetPicture(bankSheet(document.state(), 0), document.state().activePalette);
  }
  if (!writePng(picture, toDialogPath(args.output))) {
    return fail(message, fileMessageLine(args.output, messageText(Message::ExportFailed)));
  }
  return kExitDone;
}

}  // namespace quillet
