#include "PictureCommands.h"

#include <QImage>
#include <memory>

#include "CommandLine.h"
#include "commands/ExportPictures.h"
#include "core/EditorState.h"
#include "engine/Renderer.h"
#include "files/EditorEngine.h"
#include "files/FileIO.h"
#include "files/FileKind.h"
#include "files/ImageExport.h"
#include "files/MapLayout.h"
#include "files/PaletteFile.h"
#include "files/PaletteFormats.h"
#include "files/TileFile.h"
#include "files/TilemapFile.h"
#include "platform/FileNames.h"

namespace quillet {
namespace {

std::string quoted(const std::string& path) {
  return "'" + path + "'";
}

// A document of its own, as the editor holds it after opening the named files: palette support
// on, the palette file and the CGRAM words (when given) loaded and in use, the tile file in bank 0
// decoded in the named format, and the tilemap read in the shape the arguments give
// (files/MapLayout.h).
class PictureDocument {
 public:
  PictureDocument() : state_(std::make_unique<EditorState>()) {
    state_->activePalette = defaultPalette.data();
    state_->paletteSupport = true;
  }

  const EditorState& state() const { return *state_; }

  // Each gives a message on failure.
  std::string loadPalette(const std::string& path) {
    EditorState& s = *state_;
    // By the file's own extension, as the editor's command line tells palettes apart.
    const FileKind kind = fileKindOf(path);
    if (kind == FileKind::CgramFile) return loadCgram(path, 0);
    const bool saveState = kind == FileKind::SaveState;
    const auto bytes = saveState ? readFileBytes(path, kPaletteFileBytes, kSaveStatePaletteOffset)
                                 : readFileBytes(path, kPaletteFileBytes);
    if (!bytes) return "could not open palette file " + quoted(path);
    if (kind == FileKind::PaintPalette || isJascPalette(*bytes)) return loadPaintPalette(path);
    if (saveState) {
      loadSaveStatePalette(s.loadedPalette.data(), *bytes);
    } else {
      loadPaletteBytes(s.loadedPalette.data(), *bytes);
    }
    s.activePalette = s.loadedPalette.data();
    return {};
  }

  std::string loadCgram(const std::string& path, int entry) {
    const auto bytes = readFileBytes(path, kCgramBytes + 1);
    if (!bytes) return "could not open CGRAM file " + quoted(path);
    return place(readCgram(*bytes, static_cast<std::size_t>(entry)), "CGRAM file", path);
  }

  std::string loadPaintPalette(const std::string& path) {
    const FileRead read = readWholeFile(path, kPaintPaletteFileLimit);
    if (read.status == ReadStatus::TooLarge) {
      return "palette file " + quoted(path) + " is no JASC-PAL, GIMP or Adobe palette";
    }
    if (read.status != ReadStatus::Ok) return "could not open palette file " + quoted(path);
    return place(readPaintPalette(read.bytes), "palette file", path);
  }

  std::string loadTiles(const std::string& path, TileFormat format) {
    EditorState& s = *state_;
    FileRead read = readWholeTileFile(path);
    if (read.status == ReadStatus::TooLarge) return "tile file " + quoted(path) + " is over 64 MiB";
    if (read.status != ReadStatus::Ok) return "could not open tile file " + quoted(path);
    s.banks[0].format = format;
    if (loadBank(s, 0, std::move(read.bytes), path) != BankLoadResult::Ok) {
      return "not enough memory for the tiles of " + quoted(path);
    }
    if (s.banks[0].bytes <= 0) return "tile file " + quoted(path) + " holds no tiles";
    return {};
  }

  // The tilemap read in `layout`; without a given size, 32 columns and the rows the file holds
  // (a last row it holds in part among them).
  std::string loadTilemap(const std::string& path, MapLayout layout, bool sizeGiven) {
    const FileRead read = readWholeTilemapFile(path);
    if (read.status == ReadStatus::TooLarge) {
      return "tilemap file " + quoted(path) + " is over 64 MiB";
    }
    if (read.status != ReadStatus::Ok) return "could not open tilemap file " + quoted(path);
    if (!sizeGiven) {
      layout.cols = kScreenSide;
      const std::size_t rowBytes = static_cast<std::size_t>(layout.cols) * layout.entryBytes;
      std::size_t rows = (read.bytes.size() + rowBytes - 1) / rowBytes;
      if (layout.order == MapOrder::Screens)
        rows = (rows + kScreenSide - 1) / kScreenSide * kScreenSide;
      if (rows == 0) return "tilemap file " + quoted(path) + " holds no map entries";
      // A picture of the first cells would pass for the whole map: refused instead.
      if (rows > static_cast<std::size_t>(kLayoutMaxRows)) {
        return "tilemap file " + quoted(path) + " is larger than the largest map (" +
               std::to_string(kLayoutMaxCells) + " entries, " +
               std::to_string(static_cast<std::size_t>(kLayoutMaxCells) * layout.entryBytes) +
               " bytes); --size draws a part of it";
      }
      layout.rows = static_cast<int>(rows);
    }
    if (readShapedMap(read.bytes, layout, map_) != ShapeResult::Ok) {
      return "tilemap file " + quoted(path) + " cannot be read in that shape";
    }
    held_ = heldCellMask(map_);
    return {};
  }

  // The map as read, drawn as the editor draws its cells.
  QImage picture() const {
    TileMap grid;
    grid.entries = map_.entries;
    grid.cols = static_cast<std::uint16_t>(map_.layout.cols);
    grid.rows = static_cast<std::uint16_t>(map_.layout.rows);
    TileSource source = tileSourceOf(*state_);
    drawAsShaped(source, map_, held_);
    return mapPicture(grid, source);
  }

 private:
  std::string place(const PaletteRead& read, const std::string& what, const std::string& path) {
    const std::string file = what + " " + quoted(path);
    switch (read.error) {
      case PaletteReadError::None:
        break;
      case PaletteReadError::CgramTooLong:
        return file + " is longer than CGRAM (512 bytes)";
      case PaletteReadError::EntryPastEnd:
        return "palette entry " + std::to_string(read.entry) + " lies past 255";
      case PaletteReadError::PastLastEntry:
        return "the " + std::to_string(read.count) + " colours of " + file +
               " go past palette entry 255 from entry " + std::to_string(read.entry);
      case PaletteReadError::NotAPalette:
        return file + " is no JASC-PAL, GIMP or Adobe palette";
      case PaletteReadError::BadLine:
        return "line " + std::to_string(read.line) + " of " + file + " is no colour";
      case PaletteReadError::TooManyColours:
        return file + " holds " + std::to_string(read.count) + " colours, more than 256";
      case PaletteReadError::MissingColours:
        return file + " ends before its " + std::to_string(read.count) + " colours";
    }
    EditorState& s = *state_;
    placeColours(s.loadedPalette.data(), read);
    s.activePalette = s.loadedPalette.data();
    return {};
  }

  std::unique_ptr<EditorState> state_;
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
  if (!args.palette.empty()) error = document.loadPalette(args.palette);
  if (error.empty() && !args.cgram.empty()) error = document.loadCgram(args.cgram, args.cgramEntry);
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
    return fail(message, "could not write " + quoted(args.output));
  }
  return kExitDone;
}

}  // namespace quillet
