#include "PictureCommands.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "CommandLine.h"
#include "commands/ExportPictures.h"
#include "core/EditorState.h"
#include "engine/NesScreenRender.h"
#include "engine/Renderer.h"
#include "files/EditorEngine.h"
#include "files/FileIO.h"
#include "files/FileKind.h"
#include "files/ImageExport.h"
#include "files/InesRom.h"
#include "files/MapLayout.h"
#include "files/NesMasterPalette.h"
#include "files/NesNametable.h"
#include "files/NesPalette.h"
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

// `render --nametable`: the file's first nametable over the NES 2-bitplane tiles (a ROM's from
// its CHR data), in the NES palette's colours through the master palette, as the map view
// draws a nametable. An error text, or none with `picture` made.
std::string nesScreenPicture(const Arguments& args, QImage& picture) {
  const FileRead names = readWholeFile(args.nametable, kNametableFileLengths.back());
  if (names.status != ReadStatus::Ok && names.status != ReadStatus::TooLarge) {
    return "could not open nametable file " + quoted(args.nametable);
  }
  const NametableOpen opened =
      openNametable(names.bytes, NametableLayout::SideBySide, PatternTable::Low);
  if (names.status == ReadStatus::TooLarge || opened.status != NametableStatus::Ok) {
    return "nametable file " + quoted(args.nametable) + " is no 960, 1024, 2048 or 4096 bytes long";
  }
  const FileRead paletteRead = readWholeFile(args.nesPalette, kNesFullPaletteBytes);
  const NesPaletteOpen palette = openNesPalette(paletteRead.bytes);
  if (paletteRead.status != ReadStatus::Ok || palette.status != NesPaletteStatus::Ok) {
    return "NES palette file " + quoted(args.nesPalette) + " is no 16 or 32 bytes long";
  }
  MasterPalette master = defaultMasterPalette();
  if (!args.master.empty()) {
    const FileRead masterRead = readWholeFile(args.master, kMasterPaletteWithEmphasisBytes);
    const MasterPaletteOpen opened = openMasterPalette(masterRead.bytes);
    if (masterRead.status != ReadStatus::Ok || opened.status != MasterPaletteStatus::Ok) {
      return "master palette file " + quoted(args.master) + " is no 192 or 1536 bytes long";
    }
    master = opened.palette;
  }
  const FileRead tiles = readWholeTileFile(args.tiles);
  if (tiles.status != ReadStatus::Ok) return "could not open tile file " + quoted(args.tiles);
  // As a tile file opens in the editor: a ROM from its CHR data, at most a bank's bytes.
  const InesLayout rom = readInesLayout(tiles.bytes, tiles.bytes.size());
  const std::size_t start = static_cast<std::size_t>(rom.tileWindowStart());
  const std::size_t length = std::min<std::size_t>(tiles.bytes.size() - start, kMaxBankBytes);

  std::vector<MapEntry> cells(static_cast<std::size_t>(kNametableCols) * kNametableRows);
  const int cols = opened.record.grid.cols();
  for (int r = 0; r < kNametableRows; ++r) {
    for (int c = 0; c < kNametableCols; ++c) {
      cells[static_cast<std::size_t>(r) * kNametableCols + c] =
          opened.cells[static_cast<std::size_t>(r) * cols + c];
    }
  }
  const std::array<Color16, 16> colours = nesBackgroundColours(palette.palette, master);
  const int width = kNametableCols * 8, height = kNametableRows * 8;
  std::vector<Color16> pixels(static_cast<std::size_t>(width) * height, 0);
  renderNesScreen(pixels.data(), cells.data(), tiles.bytes.data() + start,
                  static_cast<std::int32_t>(length), colours.data());
  const std::vector<std::uint8_t> rgb = rgbArea(pixels.data(), width, width, height);
  picture = QImage(width, height, QImage::Format_RGB888);
  if (picture.isNull()) return "not enough memory for the picture";
  for (int y = 0; y < height; ++y) {
    std::memcpy(picture.scanLine(y), rgb.data() + static_cast<std::size_t>(y) * width * 3,
                static_cast<std::size_t>(width) * 3);
  }
  return {};
}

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

  if (render && !args.nametable.empty()) {
    message = outputOverInputError("render", args.output,
                                   {{"nametable file", args.nametable},
                                    {"tile file", args.tiles},
                                    {"NES palette file", args.nesPalette},
                                    {"master palette file", args.master}});
    if (!message.empty()) return kExitBadArguments;
    QImage screen;
    if (const std::string error = nesScreenPicture(args, screen); !error.empty()) {
      return fail(message, error);
    }
    if (!writePng(replicated(screen, args.scale), toDialogPath(args.output))) {
      return fail(message, "could not write " + quoted(args.output));
    }
    return kExitDone;
  }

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
