#include "commands/FileReads.h"

#include "document/EditHistory.h"
#include "document/EditorDocument.h"
#include "formats/NesPalette.h"
#include "platform/FileNames.h"
#include "state/OpenReads.h"

namespace quillet {
namespace {

// The catalogue's text as the notices show it: the path's bytes in it as a dialog names them.
ReadOutcome outcomeOf(const Refusal& refusal) {
  return {toDialogPath(refusal.message), refusal.outOfMemory};
}

PaletteFileRead paletteReadOf(const PaletteColoursRead& read) {
  PaletteFileRead palette;
  palette.outcome = outcomeOf(read.refusal);
  palette.colours = read.colours;
  palette.jasc = read.jasc;
  palette.placed = read.placed;
  return palette;
}

WholeFileRead wholeReadOf(FileBytesRead&& read) {
  return {outcomeOf(read.refusal), std::move(read.file)};
}

ReadOutcome refused(Message message) {
  return {messageText(message)};
}

}  // namespace

FileKind paletteKindOf(const QString& path) {
  return paletteKindOfFile(toLocalPath(path));
}

FileKind namedPaletteKindOf(const QString& path) {
  const FileKind kind = paletteKindOf(path);
  if (kind != FileKind::PaletteFile) return kind;
  const std::optional<std::uint64_t> length = regularFileLength(toLocalPath(path));
  return length && (*length == kNesBackgroundPaletteBytes || *length == kNesFullPaletteBytes)
             ? FileKind::NesPalette
             : kind;
}

PaletteFileRead readPaletteFile(FileKind kind, const QString& path,
                                const std::array<Color16, 256>& loaded, std::size_t entry) {
  return paletteReadOf(readPaletteColours(kind, toLocalPath(path), loaded, entry));
}

CgramFileRead readCgramFile(const QString& path) {
  CgramWordsRead words = readCgramWords(toLocalPath(path));
  return {outcomeOf(words.refusal), std::move(words.bytes)};
}

PaletteFileRead placeCgramWords(const std::vector<std::uint8_t>& bytes, std::size_t entry,
                                const std::array<Color16, 256>& loaded) {
  return paletteReadOf(placeCgramColours(bytes, entry, loaded));
}

WholeFileRead readTileFile(const std::string& path) {
  return wholeReadOf(readTileFileBytes(path));
}

ReadOutcome putTileFile(EditorDocument& document, int b, FileRead&& file, const std::string& path,
                        std::optional<TileFormat> format) {
  document.history().clear();
  const BankLoadResult r = document.loadBank(b, std::move(file.bytes), path, file.stamp);
  if (r != BankLoadResult::Ok) {
    ReadOutcome outcome = refused(bankLoadFailure(r));
    outcome.outOfMemory = true;
    return outcome;
  }
  if (format && *format != document.state().banks[b].format) document.setTileFormat(*format);
  return {};
}

WholeFileRead readTilemapFile(const std::string& path) {
  return wholeReadOf(readTilemapFileBytes(path));
}

ReadOutcome putTilemap(EditorDocument& document, const std::string& path, const FileRead& file) {
  // What the save gives back is held before anything of the old map changes; the steps of the
  // map it replaces (and, the history being one, all others) go with it.
  if (!document.loadTilemap(path, file.bytes, file.stamp)) return refused(Message::AllocationError);
  document.history().clear();
  return {};
}

ShapedMapRead readTilemapInShape(const std::vector<std::uint8_t>& bytes, MapLayout layout,
                                 bool sizeGiven) {
  MapShapeRead read = shapeTilemapBytes(bytes, layout, sizeGiven);
  return {outcomeOf(read.refusal), std::move(read.map)};
}

PictureRead readPictureToConvert(const QString& path, TileFormat format,
                                 const ConversionOptions& options) {
  PictureFileConversion read = convertPictureFile(toLocalPath(path), format, options);
  return {outcomeOf(read.refusal), std::move(read.conversion)};
}

PictureSetRead readPicturesToConvert(const std::vector<QString>& paths, TileFormat format,
                                     const ConversionOptions& options) {
  std::vector<std::string> local;
  for (const QString& path : paths) local.push_back(toLocalPath(path));
  PictureSetFileConversion read = convertPictureFiles(local, format, options);
  return {outcomeOf(read.refusal), read.failedPicture, std::move(read.conversion)};
}

ReadOutcome readPriorityMask(const QString& path, PictureMap& map) {
  return outcomeOf(readPriorityMaskFile(toLocalPath(path), map));
}

}  // namespace quillet
