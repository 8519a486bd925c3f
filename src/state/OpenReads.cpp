/*
 * Turns a path into data the editor can load, or into a text that says why it could not. A reader
 * fetches the file's bytes or pixels, hands them to the format or engine code, and returns a
 * result whose Refusal stays empty on success, so callers test the refusal before they use the
 * data. Palette reads start from a copy of the loaded palette and write the file's colours over
 * it, with readPaletteColours picking the reader by file kind. Picture reads share one set of
 * limits. Nothing is kept between calls.
 */
#include "state/OpenReads.h"

#include <algorithm>
#include <cstdio>

#include "engine/PriorityMask.h"
#include "formats/PaintPalettes.h"
#include "formats/PaletteFile.h"
#include "formats/PaletteFormats.h"
#include "formats/PngPicture.h"
#include "state/TilemapFile.h"

namespace quillet {
namespace {

// The largest map a layout holds (a 1024 x 1024 Mode 7 picture), as the imports take it.
constexpr MapLimits kPictureLimits{kLayoutMaxCols, kLayoutMaxRows, kLayoutMaxCells};

std::string number(long long n) {
  return std::to_string(n);
}

// The message has to fill to a non-empty text, because Refusal::ok() is true for an empty one.
// outOfMemory stays false here, even when the text is about memory.
Refusal refused(Message message, const std::vector<std::string>& values = {}) {
  return {messageFilled(message, values)};
}

// The colours of the result are zeros here, not the loaded palette, so they must not be installed
// without a look at the refusal first.
PaletteColoursRead refusedPalette(Refusal refusal) {
  PaletteColoursRead read;
  read.refusal = std::move(refusal);
  return read;
}

// Why a palette file of `path` was refused.
Refusal refusal(const PaletteRead& read, const std::string& path) {
  return {paletteRefusalMessage(read, path)};
}

// The colours of `read` over `loaded`, or why they were refused.
PaletteColoursRead placed(const PaletteRead& read, const std::string& path,
                          const std::array<Color16, 256>& loaded) {
  if (!read.ok()) return refusedPalette(refusal(read, path));
  PaletteColoursRead palette;
  // Start from the whole loaded palette, so that entries the file does not set keep their colours.
  palette.colours = loaded;
  placeColours(palette.colours.data(), read);
  return palette;
}

// Funnels a file that is too long and one that does not parse through the same PaletteRead, so
// placed() words both refusals; only a file that could not be read at all returns early with its
// own text.
PaletteColoursRead readPaintPaletteFile(const std::string& path,
                                        const std::array<Color16, 256>& loaded) {
  const FileRead file = readWholeFile(path, kPaintPaletteFileLimit);
  PaletteRead read;
  if (file.status == ReadStatus::TooLarge) {
    read.error = PaletteReadError::TooLarge;
    // The message names the file's real length, which has to be asked for separately as the read
    // was refused; it shows 0 when the length cannot be found.
    read.count = static_cast<std::size_t>(regularFileLength(path).value_or(0));
  } else if (file.status != ReadStatus::Ok) {
    return refusedPalette(refused(Message::PaintPaletteLoadFailed));
  } else {
    read = readPaintPalette(file.bytes, path);
  }
  PaletteColoursRead palette = placed(read, path, loaded);
  // Set after placed() and whatever its outcome, so a refused file can still be reported as
  // JASC-PAL.
  palette.jasc = isJascPalette(file.bytes);
  return palette;
}

// The colours at the save state's palette offset; a file of another name leaves them as they are.
PaletteColoursRead readSaveStateFile(const std::string& path,
                                     const std::array<Color16, 256>& loaded) {
  // Only the palette's bytes are fetched, not the whole save state. A failed read is refused
  // before the name is looked at.
  const auto words = readFileBytes(path, kPaletteFileBytes, kSaveStatePaletteOffset);
  if (!words) return refusedPalette(refused(Message::SaveStateOpenFailed));
  PaletteColoursRead palette;
  palette.colours = loaded;
  // A name that does not fit is no refusal: ok() holds and the colours equal `loaded`, so a caller
  // has to check `placed` to learn that nothing was taken from the file.
  palette.placed = isSaveStateName(path);
  if (palette.placed) loadSaveStatePalette(palette.colours.data(), *words);
  return palette;
}

PaletteColoursRead readPalFile(const std::string& path, const std::array<Color16, 256>& loaded) {
  const auto bytes = readFileBytes(path, kPaletteFileBytes);
  if (!bytes) return refusedPalette(refused(Message::PaletteLoadFailed));
  PaletteColoursRead palette;
  palette.colours = loaded;
  loadPaletteBytes(palette.colours.data(), *bytes);
  return palette;
}

// Callers fill this by position, so the order of the three members is part of its use: swapping
// two would compile and show the wrong text.
struct ReadMessages {
  Message tooLarge, outOfMemory, unreadable;
};

// Gives the failed statuses of a whole-file read the texts of the caller's file type. The FileRead
// is moved into the result after a refusal too, so its status stays available.
FileBytesRead toldApart(FileRead file, const ReadMessages& messages) {
  FileBytesRead read;
  switch (file.status) {
    case ReadStatus::Ok:
      break;
    case ReadStatus::TooLarge:
      read.refusal = refused(messages.tooLarge);
      break;
    case ReadStatus::OutOfMemory:
      read.refusal = refused(messages.outOfMemory);
      break;
    case ReadStatus::Unreadable:
      read.refusal = refused(messages.unreadable);
      break;
  }
  read.file = std::move(file);
  return read;
}

std::string sizeText(int width, int height) {
  return messageFilled(Message::PictureNotMultipleOf8, {number(width), number(height)});
}

}  // namespace

// PaletteReadError::None gives an empty string, which a Refusal takes as success. The meaning of
// `count` depends on the error: for CgramTooLong and TooLarge this file sets it to a length in
// bytes.
std::string paletteRefusalMessage(const PaletteRead& read, const std::string& path) {
  const auto n = [](std::size_t v) { return number(static_cast<long long>(v)); };
  switch (read.error) {
    case PaletteReadError::None:
      break;
    case PaletteReadError::CgramTooLong:
      return messageFilled(Message::CgramTooLong, {path, n(read.count)});
    case PaletteReadError::EntryPastEnd:
      // This text and the next take no path, which is what lets placeCgramColours pass an empty
      // one.
      return messageFilled(Message::CgramEntryPastEnd, {n(read.entry)});
    case PaletteReadError::PastLastEntry:
      return messageFilled(Message::CgramPastLastEntry, {n(read.count), n(read.entry)});
    case PaletteReadError::NotAPalette:
      return messageFilled(Message::PaintPaletteUnknown, {path});
    case PaletteReadError::BadLine:
      return messageFilled(Message::PaintPaletteBadLine, {n(read.line), path});
    case PaletteReadError::TooManyColours:
      return messageFilled(Message::PaintPaletteTooManyColours, {path, n(read.count)});
    case PaletteReadError::MissingColours:
      return messageFilled(Message::PaintPaletteMissingColours, {path, n(read.count)});
    case PaletteReadError::BadHexLine:
      return messageFilled(Message::PaintPaletteBadHexLine, {n(read.line), path, n(read.count)});
    case PaletteReadError::NoColours:
      return messageFilled(Message::PaletteNoColours, {path});
    case PaletteReadError::TooLarge:
      return messageFilled(Message::PaintPaletteTooLarge,
                           {path, n(read.count), n(kPaintPaletteFileLimit)});
    case PaletteReadError::Utf16:
      return messageFilled(Message::PaintPaletteUtf16, {path});
  }
  return {};
}

FileKind paletteKindOfFile(const std::string& path) {
  const FileKind kind = fileKindOf(path);
  // Only a file whose name says PaletteFile is opened; other kinds are settled by the name alone.
  if (kind != FileKind::PaletteFile) return kind;
  // A JASC-PAL file shares the extension; its first line tells it (also written as UTF-16, so
  // that such a file is refused for what it is).
  const auto start = readFileBytes(path, 64);
  // A file that cannot be read keeps the kind of its name, and the refusal is left to the read
  // that follows.
  return start && (isJascPalette(*start) || isUtf16PaintPalette(*start)) ? FileKind::PaintPalette
                                                                         : kind;
}

// `entry` matters for CgramFile only; the other readers do not get it.
PaletteColoursRead readPaletteColours(FileKind kind, const std::string& path,
                                      const std::array<Color16, 256>& loaded, std::size_t entry) {
  switch (kind) {
    case FileKind::SaveState:
      return readSaveStateFile(path, loaded);
    // The same two steps the menu takes, run back to back with the entry already known.
    case FileKind::CgramFile: {
      const CgramWordsRead file = readCgramWords(path);
      if (!file.refusal.ok()) return refusedPalette(file.refusal);
      return placeCgramColours(file.bytes, entry, loaded);
    }
    case FileKind::PaintPalette:
      return readPaintPaletteFile(path, loaded);
    // Kinds without a palette reader of their own are listed rather than caught by a default, and
    // end in readPalFile along with the plain palette file.
    case FileKind::PaletteFile:
    case FileKind::TileFile:
    case FileKind::Tilemap:
    case FileKind::Nametable:
    case FileKind::NesPalette:
      break;
  }
  return readPalFile(path, loaded);
}

// Checks the length only, so that bytes handed back without a refusal are between 2 and
// kCgramBytes long. Whether they fit from a given entry on is decided later, in placeCgramColours.
CgramWordsRead readCgramWords(const std::string& path) {
  CgramWordsRead read;
  // One byte more than CGRAM holds tells a longer file.
  auto bytes = readFileBytes(path, kCgramBytes + 1);
  if (!bytes) {
    read.refusal = refused(Message::PaletteLoadFailed);
    return read;
  }
  // A colour is a word of two bytes, so a file of 0 or 1 byte holds none.
  if (bytes->size() < 2) {
    // Refused before the entry is asked for: there is nothing to put there.
    read.refusal = refused(Message::PaletteNoColours, {path});
    return read;
  }
  if (bytes->size() > kCgramBytes) {
    // The read stopped one byte past the limit, so its size says only that the file is longer. The
    // message gets the true length where it can be found, and the size read otherwise.
    const std::optional<std::uint64_t> length = regularFileLength(path);
    PaletteRead tooLong;
    tooLong.error = PaletteReadError::CgramTooLong;
    tooLong.count = length ? static_cast<std::size_t>(*length) : bytes->size();
    read.refusal = refusal(tooLong, path);
    return read;
  }
  read.bytes = std::move(*bytes);
  return read;
}

PaletteColoursRead placeCgramColours(const std::vector<std::uint8_t>& bytes, std::size_t entry,
                                     const std::array<Color16, 256>& loaded) {
  // The path is not known in this second step. The text that names an overlong CGRAM file was
  // already dealt with by readCgramWords.
  return placed(readCgram(bytes, entry), std::string(), loaded);
}

FileBytesRead readTileFileBytes(const std::string& path) {
  return toldApart(readWholeTileFile(path), {Message::TileFileTooLarge, Message::TileMemoryError,
                                             Message::TileFileOpenFailed});
}

FileBytesRead readTilemapFileBytes(const std::string& path) {
  return toldApart(readWholeTilemapFile(path), {Message::TilemapTooLarge, Message::AllocationError,
                                                Message::TilemapOpenFailed});
}

// Call it for failures only: Ok is not told apart and would give the text of EntriesFailed,
// AllocationError.
Message bankLoadFailure(BankLoadResult r) {
  if (r == BankLoadResult::TileDataFailed) return Message::TileMemoryError;
  return r == BankLoadResult::PixelsFailed ? Message::AllocationFatal : Message::AllocationError;
}

// `layout` is a copy, so the columns and rows worked out here do not reach the caller's own. With
// `sizeGiven` its size goes to readShapedMap unchanged, and the checks on the row count are
// skipped.
MapShapeRead shapeTilemapBytes(const std::vector<std::uint8_t>& bytes, MapLayout layout,
                               bool sizeGiven) {
  MapShapeRead read;
  if (!sizeGiven) {
    layout.cols = kScreenSide;
    const std::size_t rowBytes = static_cast<std::size_t>(layout.cols) * layout.entryBytes;
    // Rounds up so that a partial last row counts. With 2-byte entries a row of 32 takes 64 bytes,
    // and 2050 bytes give (2050 + 63) / 64 = 33 rows; a map of screens then goes up to 64, two
    // whole screens.
    std::size_t rows = (bytes.size() + rowBytes - 1) / rowBytes;
    if (layout.order == MapOrder::Screens)
      rows = (rows + kScreenSide - 1) / kScreenSide * kScreenSide;
    // Only an empty file gets here with 0 rows, since a single byte already rounds up to one and 0
    // stays 0 when rounded to screens.
    if (rows == 0) {
      read.refusal = refused(Message::TilemapNoEntries);
      return read;
    }
    // A picture of the first cells would pass for the whole map: refused instead.
    if (rows > static_cast<std::size_t>(kLayoutMaxRows)) {
      // The text gives the largest map both in cells and in bytes, the latter for the entry size
      // of this layout.
      read.refusal = refused(Message::TilemapLargerThanLargestMap,
                             {number(kLayoutMaxCells),
                              number(static_cast<long long>(kLayoutMaxCells) * layout.entryBytes)});
      return read;
    }
    // Narrowed to int only after the check above, so the value is at most kLayoutMaxRows.
    layout.rows = static_cast<int>(rows);
  }
  if (readShapedMap(bytes, layout, read.map) != ShapeResult::Ok) {
    read.refusal = refused(Message::TilemapShapeUnreadable);
  }
  return read;
}

PictureFileConversion convertPictureFile(const std::string& path, TileFormat format,
                                         const ConversionOptions& options) {
  PictureFileConversion read;
  const PicturePixels png = readPicturePixels(path, kPictureLimits);
  if (!png.ok()) {
    // The picture reader's error is already a finished text, unlike the conversion's error below,
    // which has to be worded from its numbers.
    read.refusal.message = png.error;
    return read;
  }
  read.conversion =
      convertPicture(png.width, png.height, png.pixels, format, kPictureLimits, options);
  if (!read.conversion.ok()) {
    read.refusal.message =
        conversionRefusalMessage(read.conversion.error, png.width, png.height, kPictureLimits);
  }
  return read;
}

// Reads the pictures first and converts them together only when all could be read. The first
// unreadable one ends the work, with its index in failedPicture.
PictureSetFileConversion convertPictureFiles(const std::vector<std::string>& paths,
                                             TileFormat format, const ConversionOptions& options) {
  PictureSetFileConversion read;
  std::vector<PicturePixels> pngs;
  std::vector<PictureToConvert> pictures;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    pngs.push_back(readPicturePixels(paths[i], kPictureLimits));
    if (!pngs.back().ok()) {
      read.refusal.message = pngs.back().error;
      read.failedPicture = static_cast<int>(i);
      return read;
    }
  }
  // Same order as `paths`, so the errorPicture of the conversion is an index into `pngs` as well.
  for (const PicturePixels& png : pngs) pictures.push_back({png.width, png.height, png.pixels});
  read.conversion = convertPictures(pictures, format, kPictureLimits, options);
  if (!read.conversion.ok()) {
    read.failedPicture = read.conversion.errorPicture;
    // A refusal about the whole set has -1 here, which must not be used as an index; the first
    // picture then supplies the size for the message.
    const PicturePixels& png = pngs[static_cast<std::size_t>(std::max(read.failedPicture, 0))];
    read.refusal.message =
        conversionRefusalMessage(read.conversion.error, png.width, png.height, kPictureLimits);
  }
  return read;
}

Refusal readPriorityMaskFile(const std::string& path, PictureMap& map) {
  const PicturePixels png = readPicturePixels(path, kPictureLimits);
  if (!png.ok()) return {png.error};
  if (!setPriorityFromMask(map.map, map.cols, map.rows, png.width, png.height, png.pixels)) {
    // The map counts cells of 8 x 8 pixels, so its size is given in pixels to compare with the
    // mask's: 32 columns are shown as 256.
    return refused(Message::PriorityMaskSizeDiffers, {number(png.width), number(png.height),
                                                      number(map.cols * 8), number(map.rows * 8)});
  }
  return {};
}

std::string sheetRefusalMessage(const SheetError& error, int width, int height) {
  switch (error.kind) {
    case SheetRefusal::IndexTooLarge:
      // `limit` is the number of indices allowed, so the largest valid one is a step below: a
      // limit of 16 is shown as 15.
      return messageFilled(Message::SheetIndexTooLarge,
                           {number(error.pixel.x), number(error.pixel.y), number(error.index),
                            number(error.limit - 1)});
    case SheetRefusal::ColourNotInPalette: {
      char hex[8];
      // Four digits with leading zeros, so 0x1F is shown as 001F; with the terminator that takes 5
      // of the 8 bytes.
      std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(error.colour));
      return messageFilled(Message::SheetColourNotInPalette,
                           {number(error.pixel.x), number(error.pixel.y), hex});
    }
    case SheetRefusal::EmptyPicture:
    case SheetRefusal::SizeNotMultipleOf8:
    case SheetRefusal::None:
      break;
  }
  // The reader passes only pictures of whole cells, which is all the engine refuses besides.
  return sizeText(width, height);
}

// Meant for an error that did occur: None gives the text about the size too, not an empty string.
std::string conversionRefusalMessage(const ConversionError& error, int width, int height,
                                     const MapLimits& limits) {
  switch (error.kind) {
    case ConversionRefusal::EmptyPicture:
    case ConversionRefusal::SizeNotMultipleOf8:
    case ConversionRefusal::None:
      return sizeText(width, height);
    case ConversionRefusal::TooManyColumns:
    case ConversionRefusal::TooManyRows:
    case ConversionRefusal::TooManyCells:
      // Width and height arrive in pixels and are shown in cells, the unit of the limits: 1032 x
      // 1024 becomes 129 x 128.
      return messageFilled(Message::PictureTooLarge,
                           {number(width / 8), number(height / 8), number(limits.maxCols),
                            number(limits.maxRows), number(limits.maxCells)});
    case ConversionRefusal::CellHasTooManyColours:
      return messageFilled(Message::PictureCellTooManyColours,
                           {number(error.cell.col), number(error.cell.row), number(error.count),
                            number(error.limit)});
    case ConversionRefusal::TooManyColours:
      return messageFilled(Message::PictureTooManyColours,
                           {number(error.count), number(error.limit)});
    case ConversionRefusal::TooManySubpalettes:
      return messageFilled(Message::PictureTooManySubpalettes,
                           {number(error.count), number(error.limit)});
    case ConversionRefusal::TooManyTiles:
      // A base above 0 picks a text that names it, and its values run base, limit, count, while
      // the plain text takes the count before the limit.
      if (error.base > 0) {
        return messageFilled(Message::PictureNoRoomAfterBase,
                             {number(error.base), number(error.limit), number(error.count)});
      }
      return messageFilled(Message::PictureTooManyTiles,
                           {number(error.count), number(error.limit)});
    case ConversionRefusal::SubpalettesPastLast:
      return messageFilled(Message::PictureSubpalettesPastLast,
                           {number(error.count), number(error.limit)});
  }
  return sizeText(width, height);
}

}  // namespace quillet
