#include "PictureCommands.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "CommandLine.h"
#include "core/MessageCatalogue.h"
#include "engine/NesScreenRender.h"
#include "engine/Renderer.h"
#include "formats/ImageExport.h"
#include "formats/InesRom.h"
#include "formats/MapLayout.h"
#include "formats/NesMasterPalette.h"
#include "formats/NesNametable.h"
#include "formats/NesPalette.h"
#include "formats/PngWriter.h"
#include "state/BankCoding.h"
#include "state/MapViewRendering.h"
#include "state/OpenReads.h"
#include "state/TileFile.h"
#include "storage/FileIO.h"

namespace quillet {
namespace {

std::string quoted(const std::string& path) {
  return "'" + path + "'";
}

// A state of its own, as the editor holds it after opening the named files through the same
// reads (state/OpenReads.h): the palette file and the CGRAM words (when given) loaded and in
// use, the tile file in bank 0 decoded in the named format, and the tilemap read in the shape
// the arguments give (formats/MapLayout.h). Each load gives its message line on failure.
class PictureDocument {
 public:
  const EditorState& state() const { return state_; }

  // `path` as a palette of `kind`, CGRAM words from palette entry `entry` on.
  std::string loadPalette(FileKind kind, const std::string& path, int entry = 0) {
    const PaletteColoursRead read =
        readPaletteColours(kind, path, state_.loadedPalette, static_cast<std::size_t>(entry));
    if (!read.refusal.ok()) return fileMessageLine(path, read.refusal.message);
    state_.loadedPalette = read.colours;
    if (state_.usingDefaultPalette()) state_.activePalette = state_.loadedPalette.data();
    redecodeBank();
    return {};
  }

  std::string loadTiles(const std::string& path, TileFormat format) {
    FileBytesRead read = readTileFileBytes(path);
    Refusal refusal = read.refusal;
    if (refusal.ok()) {
      // Read in the named format from the start: decoded and arranged once.
      state_.banks[0].format = static_cast<std::uint8_t>(format);
      const BankLoadResult r =
          loadBank(state_, 0, std::move(read.file.bytes), path, read.file.stamp);
      if (r != BankLoadResult::Ok) refusal.message = messageFilled(bankLoadFailure(r));
    }
    // A sheet or a map of no tiles would be a picture of nothing.
    if (refusal.ok() && state_.banks[0].bytes <= 0) {
      refusal.message = messageFilled(Message::ExportNoTiles);
    }
    return refusal.ok() ? std::string() : fileMessageLine(path, refusal.message);
  }

  std::string loadTilemap(const std::string& path, const MapLayout& layout, bool sizeGiven) {
    const FileBytesRead read = readTilemapFileBytes(path);
    if (!read.refusal.ok()) return fileMessageLine(path, read.refusal.message);
    MapShapeRead shaped = shapeTilemapBytes(read.file.bytes, layout, sizeGiven);
    if (!shaped.refusal.ok()) return fileMessageLine(path, shaped.refusal.message);
    map_ = std::move(shaped.map);
    held_ = heldCellMask(map_);
    return {};
  }

  // The map as read, drawn as the editor draws its cells.
  RgbPicture picture() const {
    TileMap grid;
    grid.entries = map_.entries;
    grid.cols = static_cast<std::uint16_t>(map_.layout.cols);
    grid.rows = static_cast<std::uint16_t>(map_.layout.rows);
    TileSource source = tileSourceOf(state());
    drawAsShaped(source, map_, held_);
    return mapRgbPicture(grid, source);
  }

 private:
  // The bank's pixels decoded again in its format and the palette in use.
  void redecodeBank() {
    if (!state_.bankLoaded(0)) return;
    std::fill(state_.banks[0].pixels.begin(), state_.banks[0].pixels.end(), Color16(0));
    decodeBank(state_, 0);
  }

  EditorState state_;
  ShapedMap map_;
  std::vector<std::uint8_t> held_;
};

// `render --nametable`: the file's first nametable over the NES 2-bitplane tiles (a ROM's from
// its CHR data), in the NES palette's colours through the master palette, as the map view
// draws a nametable. An error text, or none with `picture` made.
std::string nesScreenPicture(const Arguments& args, RgbPicture& picture) {
  const FileRead names = readWholeFile(args.nametable, kNametableFileLengths.back());
  if (names.status != ReadStatus::Ok && names.status != ReadStatus::TooLarge) {
    return "could not open nametable file " + quoted(args.nametable);
  }
  const NametableOpen opened =
      openNametable(names.bytes, NametableLayout::SideBySide, PatternTable::Low);
  if (names.status == ReadStatus::TooLarge || opened.status != NametableStatus::Ok) {
    return "nametable file " + quoted(args.nametable) +
           " is not 960, 1024, 2048 or 4096 bytes long";
  }
  // A palette area as the editor loads one: its first 32 bytes.
  const FileRead paletteRead = readWholeFile(args.nesPalette, kNesPaletteAreaMaxBytes);
  const NesPaletteOpen palette = openNesPalette(paletteRead.bytes);
  if (paletteRead.status != ReadStatus::Ok || palette.status != NesPaletteStatus::Ok) {
    return "NES palette file " + quoted(args.nesPalette) +
           " is not 16 or 32 bytes long, nor a palette area of 64 to 256 bytes";
  }
  MasterPalette master = defaultMasterPalette();
  if (!args.master.empty()) {
    const FileRead masterRead = readWholeFile(args.master, kMasterPaletteWithEmphasisBytes);
    const MasterPaletteOpen opened = openMasterPalette(masterRead.bytes);
    if (masterRead.status != ReadStatus::Ok || opened.status != MasterPaletteStatus::Ok) {
      return "master palette file " + quoted(args.master) + " is not 192 or 1536 bytes long";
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
  picture = {width, height, rgbArea(pixels.data(), width, width, height)};
  return {};
}

// The picture as a PNG file at `path` (writeFileReplacing, storage/FileIO.h).
bool writePng(const RgbPicture& picture, const std::string& path) {
  if (picture.empty()) return false;
  const std::vector<std::uint8_t> png =
      encodeRgbPng(picture.width, picture.height, picture.rgb.data());
  return !png.empty() && writeFileReplacing(path, png.data(), png.size());
}

// The sheet's colour indices with the 256 colours of `palette` as the colour table.
bool writeSheetPng(const IndexedSheet& sheet, const Color16* palette, const std::string& path) {
  if (sheet.indices.empty()) return false;
  std::array<Rgb888, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = expandRgb565(palette ? palette[i] : 0);
  const std::vector<std::uint8_t> png =
      encodeIndexedPng(sheet.width, sheet.height, sheet.indices.data(), table.data(), 256);
  return !png.empty() && writeFileReplacing(path, png.data(), png.size());
}

int fail(std::string& message, std::string text) {
  message = std::move(text);
  return kExitFileError;
}

}  // namespace

std::string fileMessageLine(const std::string& path, const std::string& text) {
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

  if (render && !args.nametable.empty()) {
    message = outputOverInputError("render", args.output,
                                   {{"nametable file", args.nametable},
                                    {"tile file", args.tiles},
                                    {"NES palette file", args.nesPalette},
                                    {"master palette file", args.master}});
    if (!message.empty()) return kExitBadArguments;
    RgbPicture screen;
    if (const std::string error = nesScreenPicture(args, screen); !error.empty()) {
      return fail(message, error);
    }
    if (!writePng(scaledPicture(std::move(screen), args.scale), args.output)) {
      return fail(message, "could not write " + quoted(args.output));
    }
    return kExitDone;
  }

  PictureDocument document;
  std::string error;
  // The palette file by its kind, as the editor's command line opens it.
  if (!args.palette.empty()) {
    error = document.loadPalette(paletteKindOfFile(args.palette), args.palette);
  }
  if (error.empty() && !args.cgram.empty()) {
    error = document.loadPalette(FileKind::CgramFile, args.cgram, args.cgramEntry);
  }
  if (error.empty()) error = document.loadTiles(args.tiles, *args.format);
  if (error.empty() && render) {
    error = document.loadTilemap(args.map, args.mapLayout, args.mapSizeGiven);
  }
  if (!error.empty()) return fail(message, error);

  const bool written = render ? writePng(scaledPicture(document.picture(), args.scale), args.output)
                              : writeSheetPng(bankSheet(document.state(), 0),
                                              document.state().activePalette, args.output);
  if (!written) {
    return fail(message, fileMessageLine(args.output, messageFilled(Message::ExportFailed)));
  }
  return kExitDone;
}

std::string renderHint(const Arguments& args) {
  if (args.command != Command::Render || !args.nametable.empty() || args.entryBytesGiven ||
      args.format != SnesMode7) {
    return {};
  }
  constexpr std::size_t kMode7MapBytes = 128 * 128;
  const std::optional<std::uint64_t> length = regularFileLength(args.map);
  if (!length || *length != kMode7MapBytes) return {};
  return "render: " + quoted(args.map) +
         " is as long as a Mode 7 map of 128 x 128 one-byte entries but was read as 2-byte "
         "entries: --size 128x128 --entry-bytes 1 reads it as one";
}

}  // namespace quillet
