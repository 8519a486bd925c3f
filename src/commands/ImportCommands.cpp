#include "commands/ImportCommands.h"

#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <numeric>

#include "commands/CommandSupport.h"
#include "commands/FileReads.h"
#include "commands/RefusalMessages.h"
#include "commands/SaveCopyOffer.h"
#include "commands/SaveOffers.h"
#include "document/EditHistory.h"
#include "document/EditorDocument.h"
#include "engine/ConvertedTiles.h"
#include "engine/PictureConversion.h"
#include "engine/SheetImport.h"
#include "engine/TileCodec.h"
#include "formats/ImportedMap.h"
#include "platform/FileDialog.h"
#include "platform/FileDialogTexts.h"
#include "platform/FileNames.h"
#include "platform/Messages.h"
#include "platform/PngPictures.h"
#include "platform/Settings.h"
#include "state/BankCoding.h"
#include "state/TileFile.h"
#include "storage/FileIO.h"
#include "undo/BankSteps.h"
#include "undo/ImportSteps.h"

namespace quillet {
namespace {

// Asks for a PNG file through the shared open dialog, then offers the copy an unfinished save of
// it left (the exports write pictures); nothing when the user cancelled either.
std::optional<QString> askPngPath(FileDialog& dialog, Platform& platform, FileDialogText which,
                                  const EditorState& s) {
  std::optional<QString> path = askPath(dialog, which, s);
  if (path && !offerToRestoreFromSaveCopy(platform, toLocalPath(*path))) return std::nullopt;
  return path;
}

// The bank of `bytes` (the kept tiles and the converted ones) as a tile file of no name would
// load, decoded through the converted palette in `format`. Nothing when its buffers could not be
// allocated.
std::optional<BankContents> convertedBank(std::vector<std::uint8_t> bytes,
                                          const std::array<Color16, 256>& palette,
                                          TileFormat format, int b) {
  // Loaded aside, so that the state's bank stays as it is until the step makes the change.
  auto aside = std::make_unique<EditorState>();
  aside->activePalette = palette.data();
  aside->banks[b].format = format;
  if (loadBank(*aside, b, std::move(bytes), std::string()) != BankLoadResult::Ok) {
    return std::nullopt;
  }
  BankContents bank;
  exchangeBankContents(*aside, b, bank);
  bank.bank.untitled = true;
  bank.bank.modified = 1;
  bank.sheetScroll = 0;
  return bank;
}

// The loaded palette with the picture's subpalettes put in: the other subpalettes stay, for the
// bank tiles kept before the tile base. The one table of 8-bitplane and Mode 7 is the picture's.
std::array<Color16, 256> paletteWithPicture(const std::array<Color16, 256>& loaded,
                                            const ConvertedPicture& picture, TileFormat format) {
  const int step = tileFormat(format).paletteStep;
  if (step == 0) return picture.palette;
  std::array<Color16, 256> colours = loaded;
  const int first = picture.paletteBase * step, end = first + picture.subpaletteCount * step;
  std::copy(picture.palette.begin() + first, picture.palette.begin() + end,
            colours.begin() + first);
  return colours;
}

// The dialog's options as the conversion takes them.
ConversionOptions conversionOptions(const PictureImportChoices& c) {
  ConversionOptions options;
  options.tileBase = c.tileBase;
  options.paletteBase = c.paletteBase;
  options.maxSubpalettes = c.subpalettes;
  options.flips = c.flips;
  return options;
}

// The converted map: as many columns and rows as the picture has cells, without a name or a
// file it came from, shown from its top-left cell. A map the plain tilemap holds stays plain;
// any other is read in the layout a game stores it in (importedMapLayout), which the save keeps.
MapContents convertedMap(const PictureMap& picture, TileFormat format) {
  MapContents map;
  const MapLayout layout = importedMapLayout(picture.cols, picture.rows, format);
  const std::size_t cells = picture.map.size();
  map.map.entries.assign(std::max<std::size_t>(cells, kMapEntryCapacity), 0);
  std::copy(picture.map.begin(), picture.map.end(), map.map.entries.begin());
  map.map.cols = static_cast<std::uint16_t>(picture.cols);
  map.map.rows = static_cast<std::uint16_t>(picture.rows);
  map.map.modified = 1;
  if (layout.entryBytes != 2 || layout.order != MapOrder::Rows ||
      !mapSizeFits(picture.cols, picture.rows)) {
    map.shape = std::make_shared<ShapedMap>(importedShapedMap(picture.map, layout));
    map.heldMask = heldCellMask(*map.shape);
  }
  return map;
}

// `message` about picture `i` of `paths`: with the file's name in front when there are several.
QString pictureMessage(const std::vector<QString>& paths, int i, const QString& message) {
  if (paths.size() < 2 || i < 0) return message;
  return QFileInfo(paths[static_cast<std::size_t>(i)]).fileName() + QStringLiteral(": ") + message;
}

// True when a cell holds only colour index 0.
bool blankCell(const std::uint8_t* cell) {
  return std::all_of(cell, cell + 64, [](std::uint8_t i) { return i == 0; });
}

}  // namespace

void ImportCommands::importSheetPng() {
  EditorState& s = c_.document.state();
  const int b = s.curBank;
  if (!s.bankLoaded(b)) {
    showNotice(c_.platform, Message::ExportNoBank);
    return;
  }
  const std::optional<QString> path =
      askPngPath(c_.dialogs.open, c_.platform, FileDialogText::ImportTileSheet, s);
  if (!path) return;

  const SheetPng png = readSheetPng(*path, s.activePalette[0]);
  if (!png.ok()) {
    c_.platform.notice(png.error);
    return;
  }
  const auto format = static_cast<TileFormat>(s.banks[b].format);
  SheetTiles sheet = png.indexed ? sheetTilesFromIndices(png.width, png.height, png.indices, format)
                                 : sheetTilesFromColours(png.width, png.height, png.colours,
                                                         s.activePalette, format);
  if (!sheet.ok()) {
    c_.platform.notice(sheetRefusalText(sheet.error, png.width, png.height));
    return;
  }

  // The first cell goes to the first tile the Tile Viewer shows.
  const int first = s.sheetScroll * kSheetCols;
  const int room = std::max(bankTileCount(s, b) - first, 0);
  const int cells = sheet.tileCount();
  if (cells > room) {
    // The export fills the last row of a bank whose tiles end inside it with blank cells:
    // those come back without a tile to go to and are left out; any other cell is refused.
    const auto past = sheet.tiles.begin() + static_cast<std::ptrdiff_t>(room) * 64;
    bool onlyBlankPast = room > 0;
    for (auto cell = past; onlyBlankPast && cell != sheet.tiles.end(); cell += 64) {
      onlyBlankPast = blankCell(&*cell);
    }
    if (!onlyBlankPast) {
      c_.platform.notice(
          messageWith(Message::SheetTooManyTiles, {QString::number(cells), QString::number(room)}));
      return;
    }
    sheet.tiles.erase(past, sheet.tiles.end());
  }

  std::vector<int> tiles(static_cast<std::size_t>(sheet.tileCount()));
  std::iota(tiles.begin(), tiles.end(), first);
  c_.document.history().push(std::make_unique<WriteTilesStep>(
      c_.document, b, std::move(tiles),
      [&s, b, first, indices = std::move(sheet.tiles)] {
        writeBankTileIndices(s, b, first, indices);
      },
      QStringLiteral("Import Tile Sheet")));
}

void ImportCommands::importPicture() {
  EditorState& s = c_.document.state();
  const int b = s.curBank;
  const std::optional<PictureImportChoices> choices =
      c_.platform.askPictureImport(c_.settings.pictureImport().value_or(PictureImportChoices{}));
  if (!choices) return;
  c_.settings.setPictureImport(*choices);
  if (choices->paletteBase + choices->subpalettes > kMaxSubpalettes) {
    c_.platform.notice(messageWith(Message::PictureSubpalettesPastLast,
                                   {QString::number(choices->paletteBase + choices->subpalettes),
                                    QString::number(kMaxSubpalettes)}));
    return;
  }
  const std::optional<QString> path =
      askPngPath(c_.dialogs.open, c_.platform, FileDialogText::ImportPicture, s);
  if (!path) return;

  // New tiles for a bank without any are made in the format chosen last in the View menu; a
  // loaded bank's tiles from the tile base on are replaced by tiles of its own format.
  const auto format = static_cast<TileFormat>(s.bankLoaded(b) ? s.banks[b].format : s.chosenFormat);
  // A copy: the questions below may save the bank.
  const std::vector<std::uint8_t> bank =
      s.bankLoaded(b) ? std::vector<std::uint8_t>(s.banks[b].tileData.begin(),
                                                  s.banks[b].tileData.begin() + s.banks[b].bytes)
                      : std::vector<std::uint8_t>();
  ConversionOptions options = conversionOptions(*choices);
  const std::vector<std::uint8_t> reusable = choices->reuseTiles
                                                 ? keptTileIndices(bank, format, choices->tileBase)
                                                 : std::vector<std::uint8_t>();
  options.reusableTiles = reusable;
  // Mode 7's 1-byte entries hold no priority bit: no second picture is asked for there.
  const bool priority = choices->priorityPicture && format != SnesMode7;
  std::vector<QString> paths = {*path}, masks;
  for (;;) {
    if (priority) {
      const std::optional<QString> mask =
          askPngPath(c_.dialogs.open, c_.platform, FileDialogText::ImportPriorityPicture, s);
      if (!mask) return;
      masks.push_back(*mask);
    }
    if (!choices->morePictures) break;
    // Cancel ends the list of pictures.
    const std::optional<QString> next =
        askPngPath(c_.dialogs.open, c_.platform, FileDialogText::ImportNextPicture, s);
    if (!next) break;
    paths.push_back(*next);
  }
  PictureSetRead read = readPicturesToConvert(paths, format, options);
  if (!read.outcome.ok()) {
    c_.platform.notice(pictureMessage(paths, read.failedPicture, read.outcome.message));
    return;
  }
  for (std::size_t i = 0; i < masks.size(); ++i) {
    if (const ReadOutcome masked = readPriorityMask(masks[i], read.conversion.maps[i]);
        !masked.ok()) {
      c_.platform.notice(pictureMessage(masks, static_cast<int>(i), masked.message));
      return;
    }
  }
  const PictureMap& pictureMap = read.conversion.maps.front();

  // The bank and the map are replaced: their unsaved edits get the usual questions first.
  if (offerToSaveBank(c_.document, c_.platform, c_.settings, b) == SaveOffer::Stop ||
      offerToSaveMap(c_.document, c_.platform, c_.settings) == SaveOffer::Stop) {
    return;
  }

  const ConvertedPicture& picture = read.conversion.shared;
  const PaletteContents palettes{paletteWithPicture(s.loadedPalette, picture, format), true, true};
  std::optional<BankContents> converted =
      convertedBank(bankWithPicture(bank, format, picture), palettes.loadedPalette, format, b);
  if (!converted) {
    showNotice(c_.platform, Message::TileMemoryError);
    return;
  }
  // The further pictures' maps go to files of their own, each asked for (Cancel leaves one out).
  for (std::size_t i = 1; i < paths.size(); ++i)
    saveFurtherMap(paths[i], read.conversion.maps[i], format);
  c_.document.history().push(std::make_unique<ImportPictureStep>(
      c_.document, b, std::move(*converted), convertedMap(pictureMap, format), palettes));
}

void ImportCommands::saveFurtherMap(const QString& picturePath, const PictureMap& map,
                                    TileFormat format) {
  const EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.save;
  const QFileInfo picture(picturePath);
  prepareDialog(dialog, FileDialogText::SaveFurtherMap, s);
  dialog.settings.title = dialog.settings.title.arg(picture.fileName());
  dialog.settings.fileName = picture.completeBaseName() + QStringLiteral(".map");
  const std::optional<QString> chosen =
      runRemembering(dialog, fileDialogTexts(FileDialogText::SaveFurtherMap).folder);
  if (!chosen) return;
  std::vector<std::uint8_t> bytes;
  shapedMapBytes(importedShapedMap(map.map, importedMapLayout(map.cols, map.rows, format)), bytes);
  if (!writeFileReplacing(toLocalPath(*chosen), bytes.data(), bytes.size())) {
    showNotice(c_.platform, Message::TilemapSaveFailed);
  }
}

void ImportCommands::loadPalettePng() {
  EditorState& s = c_.document.state();
  const std::optional<QString> path =
      askPngPath(c_.dialogs.open, c_.platform, FileDialogText::LoadPngPalette, s);
  if (!path) return;

  const PalettePng png = readPalettePng(*path);
  if (!png.ok()) {
    c_.platform.notice(png.error);
    return;
  }
  // The table's entries in order; the rest of the loaded palette stays as it is.
  std::array<Color16, 256> colours = s.loadedPalette;
  std::copy_n(png.colours.begin(), std::min<std::size_t>(png.colours.size(), colours.size()),
              colours.begin());
  c_.document.history().push(std::make_unique<LoadPaletteStep>(c_.document, colours));
  showNotice(c_.platform, Message::PaletteLoadedInUse);
}

}  // namespace quillet
