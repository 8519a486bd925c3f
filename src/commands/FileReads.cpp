/*
 * Turns files on disk into palettes, tile banks, tilemaps and converted pictures, with each
 * failure handed back as a ReadOutcome message and nothing shown to the user here. A palette's
 * kind is found from its name, start or length, and readPaletteFile then picks the reader, which
 * works on a copy of the loaded colours. Tile files and tilemaps take two calls: the read leaves
 * the document alone, and putTileFile or putTilemap changes it, so a caller can stop in between.
 * Callers test outcome.ok() before using the rest of a result.
 */
#include "commands/FileReads.h"

#include <algorithm>

#include "commands/RefusalMessages.h"
#include "document/EditHistory.h"
#include "document/EditorDocument.h"
#include "engine/PriorityMask.h"
#include "formats/MapLayout.h"
#include "formats/PaintPalettes.h"
#include "formats/PaletteFile.h"
#include "formats/PaletteFormats.h"
#include "platform/FileNames.h"
#include "platform/PngPictures.h"
#include "state/TileFile.h"
#include "state/TilemapFile.h"

namespace quillet {
namespace {

// The largest map a layout holds (a 1024 x 1024 Mode 7 picture), as the imports take it.
constexpr MapLimits kPictureLimits{kLayoutMaxCols, kLayoutMaxRows, kLayoutMaxCells};

QString number(std::size_t n) {
  return QString::number(static_cast<qulonglong>(n));
}

// An outcome counts as failed because its message is not empty; outOfMemory stays false here, and
// putTileFile sets it itself.
ReadOutcome refused(Message message, const QStringList& values = {}) {
  return {messageWith(message, values)};
}

PaletteFileRead refusedPalette(ReadOutcome outcome) {
  PaletteFileRead read;
  read.outcome = std::move(outcome);
  return read;
}

// The colours of `read` over `loaded`, or why they were refused.
PaletteFileRead placed(const PaletteRead& read, const QString& path,
                       const std::array<Color16, 256>& loaded) {
  // On a refusal the colours are left at their defaults and not at `loaded`, so they may be used
  // only after outcome.ok().
  if (!read.ok()) return refusedPalette({paletteRefusalText(read, path)});
  PaletteFileRead palette;
  palette.colours = loaded;
  placeColours(palette.colours.data(), read);
  return palette;
}

// The unnamed last parameter is the palette entry, which this format does not use; it is there so
// that the function fits the kPaletteReaders table.
PaletteFileRead readPaintPaletteFile(const QString& path, const std::array<Color16, 256>& loaded,
                                     std::size_t) {
  const FileRead file = readWholeFile(toLocalPath(path), kPaintPaletteFileLimit);
  PaletteRead read;
  if (file.status == ReadStatus::TooLarge) {
    read.error = PaletteReadError::TooLarge;
    // The read stopped at the limit, so the length for the message is asked of the file itself; 0
    // stands in when it cannot be had.
    read.count = static_cast<std::size_t>(regularFileLength(toLocalPath(path)).value_or(0));
  } else if (file.status != ReadStatus::Ok) {
    return refusedPalette(refused(Message::PaintPaletteLoadFailed));
  } else {
    read = readPaintPalette(file.bytes, toLocalPath(path));
  }
  PaletteFileRead palette = placed(read, path, loaded);
  // Set after `placed`, which returns a fresh result, and also when the colours were refused.
  palette.jasc = isJascPalette(file.bytes);
  return palette;
}

// The colours at the save state's palette offset; a file of another name leaves them as they are.
PaletteFileRead readSaveStateFile(const QString& path, const std::array<Color16, 256>& loaded,
                                  std::size_t) {
  const std::string local = toLocalPath(path);
  const auto words = readFileBytes(local, kPaletteFileBytes, kSaveStatePaletteOffset);
  // The read comes before the name check, so a file that cannot be read is refused whatever its
  // name.
  if (!words) return refusedPalette(refused(Message::SaveStateOpenFailed));
  PaletteFileRead palette;
  palette.colours = loaded;
  // A name that is no save state's is not a refusal: the outcome stays ok, the colours equal
  // `loaded`, and callers must look at `placed` to tell that nothing was loaded.
  palette.placed = isSaveStateName(local);
  if (palette.placed) loadSaveStatePalette(palette.colours.data(), *words);
  return palette;
}

PaletteFileRead readPalFile(const QString& path, const std::array<Color16, 256>& loaded,
                            std::size_t) {
  const auto bytes = readFileBytes(toLocalPath(path), kPaletteFileBytes);
  if (!bytes) return refusedPalette(refused(Message::PaletteLoadFailed));
  PaletteFileRead palette;
  palette.colours = loaded;
  loadPaletteBytes(palette.colours.data(), *bytes);
  return palette;
}

// Runs the menu's two steps in one go, for callers that know the entry beforehand.
PaletteFileRead readCgramWordsFile(const QString& path, const std::array<Color16, 256>& loaded,
                                   std::size_t entry) {
  const CgramFileRead file = readCgramFile(path);
  if (!file.outcome.ok()) return refusedPalette(file.outcome);
  return placeCgramWords(file.bytes, entry, loaded);
}

// The reader of each kind of palette file, a row a kind; any other kind is read as the editor's
// own *.pal.
struct PaletteReader {
  FileKind kind;
  PaletteFileRead (*read)(const QString& path, const std::array<Color16, 256>& loaded,
                          std::size_t entry);
};

constexpr PaletteReader kPaletteReaders[] = {
    {FileKind::PaletteFile, readPalFile},
    {FileKind::SaveState, readSaveStateFile},
    {FileKind::CgramFile, readCgramWordsFile},
    {FileKind::PaintPalette, readPaintPaletteFile},
};

// The three members share one type, so the compiler cannot catch a swapped pair: initializers must
// keep this order.
struct ReadMessages {
  Message tooLarge, outOfMemory, unreadable;
};

WholeFileRead toldApart(FileRead file, const ReadMessages& messages) {
  WholeFileRead read;
  switch (file.status) {
    case ReadStatus::Ok:
      break;
    case ReadStatus::TooLarge:
      read.outcome = refused(messages.tooLarge);
      break;
    case ReadStatus::OutOfMemory:
      read.outcome = refused(messages.outOfMemory);
      break;
    case ReadStatus::Unreadable:
      read.outcome = refused(messages.unreadable);
      break;
  }
  // The file goes along on a refusal too, so its status stays available to the caller.
  read.file = std::move(file);
  return read;
}

}  // namespace

FileKind paletteKindOf(const QString& path) {
  const std::string local = toLocalPath(path);
  const FileKind kind = fileKindOf(local);
  if (kind != FileKind::PaletteFile) return kind;
  // A JASC-PAL file shares the extension; its first line tells it (also written as UTF-16, so
  // that such a file is refused for what it is).
  const auto start = readFileBytes(local, 64);
  // A file whose start cannot be read keeps the kind its name gives, which leaves the failure to
  // be reported by the reader.
  return start && (isJascPalette(*start) || isUtf16PaintPalette(*start)) ? FileKind::PaintPalette
                                                                         : kind;
}

FileKind namedPaletteKindOf(const QString& path) {
  const FileKind kind = paletteKindOf(path);
  // The length is looked at only for what is still a plain *.pal, so a JASC-PAL file is never
  // taken for an NES palette, however short it is.
  if (kind != FileKind::PaletteFile) return kind;
  const std::optional<std::uint64_t> length = regularFileLength(toLocalPath(path));
  return length && (*length == kNesBackgroundPaletteBytes || *length == kNesFullPaletteBytes)
             ? FileKind::NesPalette
             : kind;
}

PaletteFileRead readPaletteFile(FileKind kind, const QString& path,
                                const std::array<Color16, 256>& loaded, std::size_t entry) {
  for (const PaletteReader& reader : kPaletteReaders) {
    if (reader.kind == kind) return reader.read(path, loaded, entry);
  }
  return readPalFile(path, loaded, entry);
}

CgramFileRead readCgramFile(const QString& path) {
  CgramFileRead read;
  // One byte more than CGRAM holds tells a longer file.
  auto bytes = readFileBytes(toLocalPath(path), kCgramBytes + 1);
  if (!bytes) {
    read.outcome = refused(Message::PaletteLoadFailed);
    return read;
  }
  // A colour takes two bytes, so an empty file and one of a single byte hold none.
  if (bytes->size() < 2) {
    // Refused before the entry is asked for: there is nothing to put there.
    read.outcome = refused(Message::PaletteNoColours, {path});
    return read;
  }
  if (bytes->size() > kCgramBytes) {
    const std::optional<std::uint64_t> length = regularFileLength(toLocalPath(path));
    PaletteRead tooLong;
    tooLong.error = PaletteReadError::CgramTooLong;
    // The bytes read stop one past the limit: with CGRAM's 512 bytes, a 600-byte file arrives here
    // as 513. The message therefore takes the length from the file, and the count read only if
    // that fails.
    tooLong.count = length ? static_cast<std::size_t>(*length) : bytes->size();
    read.outcome = {paletteRefusalText(tooLong, path)};
    return read;
  }
  read.bytes = std::move(*bytes);
  return read;
}

// Needs no file access, so the menu can ask for the entry after readCgramFile has accepted the
// file.
PaletteFileRead placeCgramWords(const std::vector<std::uint8_t>& bytes, std::size_t entry,
                                const std::array<Color16, 256>& loaded) {
  return placed(readCgram(bytes, entry), QString(), loaded);
}

WholeFileRead readTileFile(const std::string& path) {
  return toldApart(readWholeTileFile(path), {Message::TileFileTooLarge, Message::TileMemoryError,
                                             Message::TileFileOpenFailed});
}

ReadOutcome putTileFile(EditorDocument& document, int b, FileRead&& file, const std::string& path,
                        std::optional<TileFormat> format) {
  // Cleared before the load, so the undo steps are gone even when the load fails.
  document.history().clear();
  const BankLoadResult r = document.loadBank(b, std::move(file.bytes), path, file.stamp);
  if (r != BankLoadResult::Ok) {
    ReadOutcome outcome = refused(bankLoadMessage(r));
    // Any failure of the load is marked this way, which tells the caller that the editor cannot go
    // on.
    outcome.outOfMemory = true;
    return outcome;
  }
  // setTileFormat takes no bank number, which is why `b` has to be the bank in use. It is skipped
  // when the bank already has the format.
  if (format && *format != document.state().banks[b].format) document.setTileFormat(*format);
  return {};
}

WholeFileRead readTilemapFile(const std::string& path) {
  return toldApart(readWholeTilemapFile(path), {Message::TilemapTooLarge, Message::AllocationError,
                                                Message::TilemapOpenFailed});
}

// In contrast to putTileFile, the history outlives a failed load, and outOfMemory stays false: the
// old map is still there to work on.
ReadOutcome putTilemap(EditorDocument& document, const std::string& path, const FileRead& file) {
  // What the save gives back is held before anything of the old map changes; the steps of the
  // map it replaces (and, the history being one, all others) go with it.
  if (!document.loadTilemap(path, file.bytes, file.stamp)) return refused(Message::AllocationError);
  document.history().clear();
  return {};
}

ShapedMapRead readTilemapInShape(const std::vector<std::uint8_t>& bytes, MapLayout layout,
                                 bool sizeGiven) {
  ShapedMapRead read;
  if (!sizeGiven) {
    layout.cols = kScreenSide;
    const std::size_t rowBytes = static_cast<std::size_t>(layout.cols) * layout.entryBytes;
    // Rounds up so that a last row held in part counts. With 2-byte entries a row of 32 takes 64
    // bytes, so 2049 bytes give 33 rows; a map of screens then rounds these up to 64.
    std::size_t rows = (bytes.size() + rowBytes - 1) / rowBytes;
    if (layout.order == MapOrder::Screens)
      rows = (rows + kScreenSide - 1) / kScreenSide * kScreenSide;
    // Only an empty file gets here with no rows, as a single byte already rounds up to one.
    if (rows == 0) {
      read.outcome = refused(Message::TilemapNoEntries);
      return read;
    }
    // A picture of the first cells would pass for the whole map: refused instead.
    if (rows > static_cast<std::size_t>(kLayoutMaxRows)) {
      read.outcome =
          refused(Message::TilemapLargerThanLargestMap,
                  {number(kLayoutMaxCells),
                   number(static_cast<std::size_t>(kLayoutMaxCells) * layout.entryBytes)});
      return read;
    }
    // The cast cannot lose anything, since larger counts were refused above.
    layout.rows = static_cast<int>(rows);
  }
  // With a size given, this is the only check that the bytes and the layout go together.
  if (readShapedMap(bytes, layout, read.map) != ShapeResult::Ok) {
    read.outcome = refused(Message::TilemapShapeUnreadable);
  }
  return read;
}

// The same limits go to the PNG reader, the conversion and the refusal's text, so all three agree
// on the largest picture.
PictureRead readPictureToConvert(const QString& path, TileFormat format,
                                 const ConversionOptions& options) {
  PictureRead read;
  const PicturePng png = readPicturePng(path, kPictureLimits);
  if (!png.ok()) {
    read.outcome.message = png.error;
    return read;
  }
  read.conversion =
      convertPicture(png.width, png.height, png.pixels, format, kPictureLimits, options);
  if (!read.conversion.ok()) {
    read.outcome.message =
        conversionRefusalText(read.conversion.error, png.width, png.height, kPictureLimits);
  }
  return read;
}

PictureSetRead readPicturesToConvert(const std::vector<QString>& paths, TileFormat format,
                                     const ConversionOptions& options) {
  PictureSetRead read;
  std::vector<PicturePng> pngs;
  std::vector<PictureToConvert> pictures;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    pngs.push_back(readPicturePng(paths[i], kPictureLimits));
    if (!pngs.back().ok()) {
      read.outcome.message = pngs.back().error;
      // The first picture that cannot be read ends the whole set: if the third of five fails, this
      // is 2, and the last two are not opened.
      read.failedPicture = static_cast<int>(i);
      return read;
    }
  }
  // A second loop, because `pngs` has stopped growing here: a push_back could still move its
  // elements.
  for (const PicturePng& png : pngs) pictures.push_back({png.width, png.height, png.pixels});
  read.conversion = convertPictures(pictures, format, kPictureLimits, options);
  if (!read.conversion.ok()) {
    read.failedPicture = read.conversion.errorPicture;
    // A refusal about all pictures together carries -1, which is no index; the first picture's
    // size then goes into the text.
    const PicturePng& png = pngs[static_cast<std::size_t>(std::max(read.failedPicture, 0))];
    read.outcome.message =
        conversionRefusalText(read.conversion.error, png.width, png.height, kPictureLimits);
  }
  return read;
}

ReadOutcome readPriorityMask(const QString& path, PictureMap& map) {
  const PicturePng png = readPicturePng(path, kPictureLimits);
  if (!png.ok()) return {png.error};
  // The mask is measured in pixels and the map in cells of 8 x 8, so a map of 32 x 28 cells needs
  // a mask of 256 x 224. The message gives the mask's size first, then the size needed.
  if (!setPriorityFromMask(map.map, map.cols, map.rows, png.width, png.height, png.pixels)) {
    return refused(Message::PriorityMaskSizeDiffers,
                   {QString::number(png.width), QString::number(png.height),
                    QString::number(map.cols * 8), QString::number(map.rows * 8)});
  }
  return {};
}

}  // namespace quillet
