#include "commands/PaletteCommands.h"

#include "commands/CommandSupport.h"
#include "document/EditorDocument.h"
#include "files/FileIO.h"
#include "files/FileKind.h"
#include "files/OffsetText.h"
#include "files/PaletteFile.h"
#include "files/PaletteFormats.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "platform/Settings.h"

namespace quillet {
namespace {

const QString kCgramTitle = QStringLiteral("Load SNES palette (CGRAM words)...");
const QString kCgramSaveTitle = QStringLiteral("Save palette as CGRAM words...");
const QString kCgramFilter = QStringLiteral(
    "SNES CGRAM words (*.cgr;*.palette;*.pal;*.bin)|*.cgr;*.palette;*.pal;*.bin|All files "
    "(*.*)|*.*");
const QString kCgramSaveFilter =
    QStringLiteral("SNES CGRAM words (*.cgr;*.palette;*.bin)|*.cgr;*.palette;*.bin");
const QString kPaintTitle = QStringLiteral("Load palette from JASC, GIMP or ACT file...");
const QString kPaintSaveTitle = QStringLiteral("Save palette as JASC, GIMP or ACT file...");
const QString kPaintFormats = QStringLiteral(
    "JASC-PAL palettes (*.pal)|*.pal|GIMP palettes (*.gpl)|*.gpl|Adobe colour tables "
    "(*.act)|*.act");
const QString kPaintFilter =
    QStringLiteral("Paint program palettes (*.pal;*.gpl;*.act)|*.pal;*.gpl;*.act|") + kPaintFormats;

QString number(std::size_t n) {
  return QString::number(static_cast<qulonglong>(n));
}

// Why a palette file of `path` was refused.
QString refusal(const PaletteRead& read, const QString& path) {
  switch (read.error) {
    case PaletteReadError::None:
      break;
    case PaletteReadError::CgramTooLong:
      return messageWith(Message::CgramTooLong, {path, number(read.count)});
    case PaletteReadError::EntryPastEnd:
      return messageWith(Message::CgramEntryPastEnd, {number(read.entry)});
    case PaletteReadError::PastLastEntry:
      return messageWith(Message::CgramPastLastEntry, {number(read.count), number(read.entry)});
    case PaletteReadError::NotAPalette:
      return messageText(Message::PaintPaletteUnknown, path);
    case PaletteReadError::BadLine:
      return messageWith(Message::PaintPaletteBadLine, {number(read.line), path});
    case PaletteReadError::TooManyColours:
      return messageWith(Message::PaintPaletteTooManyColours, {path, number(read.count)});
    case PaletteReadError::MissingColours:
      return messageWith(Message::PaintPaletteMissingColours, {path, number(read.count)});
  }
  return {};
}

// A palette file goes on the recent list only when its name says how to read it again.
void addRecentAs(Settings& settings, FileKind kind, const QString& path) {
  if (fileKindOf(toLocalPath(path)) == kind) settings.addRecentFile(path);
}

}  // namespace

void PaletteCommands::togglePaletteSupport() {
  c_.document.setPaletteSupport(!c_.document.state().paletteSupport);
}

void PaletteCommands::swapPalettes() {
  c_.document.swapPalettes();
}

void PaletteCommands::loadZstPalette() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.open;
  dialog.setDefaultExt(".zs*");
  dialog.prepare("Load a ZSNES savestate file...", "ZST files (*.zs*)|*.zs*",
                 dialogFolder(dialog, DialogFolder::SaveState, s), 1);
  const std::optional<QString> chosen = runRemembering(dialog, DialogFolder::SaveState);
  if (chosen) loadZstPalette(*chosen);
}

OpenResult PaletteCommands::loadZstPalette(const QString& chosen) {
  EditorState& s = c_.document.state();
  const std::string path = toLocalPath(chosen);
  const auto words = readFileBytes(path, kPaletteFileBytes, kSaveStatePaletteOffset);
  if (!words) {
    showNotice(c_.platform, Message::SaveStateOpenFailed);
    return OpenResult::Failed;
  }
  c_.settings.addRecentFile(chosen);
  // Judged by the file's own extension; any other file leaves the palette as it is.
  if (!isSaveStateName(path)) {
    c_.document.refreshPalette();
    return OpenResult::Opened;
  }
  std::array<Color16, 256> colours = s.loadedPalette;
  loadSaveStatePalette(colours.data(), *words);
  c_.document.setLoadedPalette(colours);
  return OpenResult::Opened;
}

void PaletteCommands::loadPalFile() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.open;
  dialog.setDefaultExt(".pal");
  dialog.prepare("Load a SNES palette file...", "SNES palette files ( *.pal ) | *.pal",
                 dialogFolder(dialog, DialogFolder::PaletteFile, s), 1);
  const std::optional<QString> chosen = runRemembering(dialog, DialogFolder::PaletteFile);
  if (chosen) loadPalFile(*chosen);
}

OpenResult PaletteCommands::loadPalFile(const QString& chosen, SuccessNotice notice) {
  EditorState& s = c_.document.state();
  const auto bytes = readFileBytes(toLocalPath(chosen), kPaletteFileBytes);
  if (!bytes) {
    showNotice(c_.platform, Message::PaletteLoadFailed);
    return OpenResult::Failed;
  }
  c_.settings.addRecentFile(chosen);
  std::array<Color16, 256> colours = s.loadedPalette;
  loadPaletteBytes(colours.data(), *bytes);
  if (notice == SuccessNotice::Shown) showNotice(c_.platform, Message::PaletteLoaded);
  c_.document.setLoadedPalette(colours);
  return OpenResult::Opened;
}

void PaletteCommands::savePalFile() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.save;
  dialog.setDefaultExt(".pal");
  dialog.prepare("Save a SNES palette file...", "SNES palette files ( *.pal ) | *.pal",
                 dialogFolder(dialog, DialogFolder::PaletteFile, s), 1);
  const std::optional<QString> chosen = runRemembering(dialog, DialogFolder::PaletteFile);
  if (!chosen) return;

  if (!writePalette(toLocalPath(*chosen), s.activePalette)) {
    showNotice(c_.platform, Message::PaletteSaveFailed);
    return;
  }
  showNotice(c_.platform, Message::PaletteSaved);
}

void PaletteCommands::loadCgram() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.open;
  dialog.setDefaultExt(".cgr");
  dialog.prepare(kCgramTitle, kCgramFilter, dialogFolder(dialog, DialogFolder::PaletteFile, s), 1);
  const std::optional<QString> chosen = runRemembering(dialog, DialogFolder::PaletteFile);
  if (chosen) loadCgramAskingEntry(*chosen);
}

OpenResult PaletteCommands::loadCgramAskingEntry(const QString& path) {
  // The file first, so that one that is no CGRAM file is refused before any question.
  const auto bytes = readCgramFile(path);
  if (!bytes) return OpenResult::Failed;
  const std::optional<std::size_t> entry = askCgramEntry();
  if (!entry) return OpenResult::Stopped;
  return placeCgram(path, *bytes, *entry, SuccessNotice::Shown);
}

OpenResult PaletteCommands::loadCgram(const QString& path, std::size_t entry,
                                      SuccessNotice notice) {
  const auto bytes = readCgramFile(path);
  if (!bytes) return OpenResult::Failed;
  return placeCgram(path, *bytes, entry, notice);
}

std::optional<std::vector<std::uint8_t>> PaletteCommands::readCgramFile(const QString& path) {
  // One byte more than CGRAM holds tells a longer file.
  auto bytes = readFileBytes(toLocalPath(path), kCgramBytes + 1);
  if (!bytes) {
    showNotice(c_.platform, Message::PaletteLoadFailed);
    return std::nullopt;
  }
  if (bytes->size() > kCgramBytes) {
    const std::optional<std::uint64_t> length = regularFileLength(toLocalPath(path));
    PaletteRead tooLong;
    tooLong.error = PaletteReadError::CgramTooLong;
    tooLong.count = length ? static_cast<std::size_t>(*length) : bytes->size();
    c_.platform.notice(refusal(tooLong, path));
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::size_t> PaletteCommands::askCgramEntry() {
  const std::optional<QString> typed =
      c_.platform.askText(messageText(Message::CgramEntryCaption),
                          messageText(Message::CgramEntryPrompt), QStringLiteral("0"));
  if (!typed) return std::nullopt;
  const std::optional<std::uint64_t> entry = parseFileOffset(typed->toStdString());
  if (!entry) {
    showNotice(c_.platform, Message::CgramEntryInvalid, typed->trimmed());
    return std::nullopt;
  }
  if (*entry >= kPaletteEntries) {
    showNotice(c_.platform, Message::CgramEntryPastEnd, typed->trimmed());
    return std::nullopt;
  }
  return static_cast<std::size_t>(*entry);
}

OpenResult PaletteCommands::placeCgram(const QString& path, const std::vector<std::uint8_t>& bytes,
                                       std::size_t entry, SuccessNotice notice) {
  const PaletteRead read = readCgram(bytes, entry);
  if (!read.ok()) {
    c_.platform.notice(refusal(read, path));
    return OpenResult::Failed;
  }
  addRecentAs(c_.settings, FileKind::CgramFile, path);
  std::array<Color16, 256> colours = c_.document.state().loadedPalette;
  placeColours(colours.data(), read);
  if (notice == SuccessNotice::Shown) showNotice(c_.platform, Message::PaletteLoaded);
  c_.document.setLoadedPalette(colours);
  return OpenResult::Opened;
}

void PaletteCommands::saveCgram() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.save;
  dialog.setDefaultExt(".cgr");
  dialog.prepare(kCgramSaveTitle, kCgramSaveFilter,
                 dialogFolder(dialog, DialogFolder::PaletteFile, s), 1);
  const std::optional<QString> chosen = runRemembering(dialog, DialogFolder::PaletteFile);
  if (!chosen) return;
  const std::vector<std::uint8_t> bytes = cgramBytes(s.activePalette);
  if (!writeFileReplacing(toLocalPath(*chosen), bytes.data(), bytes.size())) {
    showNotice(c_.platform, Message::PaletteSaveFailed);
    return;
  }
  showNotice(c_.platform, Message::PaletteSaved);
}

void PaletteCommands::loadPaintPalette() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.open;
  dialog.setDefaultExt(".pal");
  dialog.prepare(kPaintTitle, kPaintFilter, dialogFolder(dialog, DialogFolder::PaletteFile, s), 1);
  const std::optional<QString> chosen = runRemembering(dialog, DialogFolder::PaletteFile);
  if (chosen) loadPaintPalette(*chosen);
}

OpenResult PaletteCommands::loadPaintPalette(const QString& path, SuccessNotice notice) {
  const FileRead file = readWholeFile(toLocalPath(path), kPaintPaletteFileLimit);
  PaletteRead read;
  if (file.status == ReadStatus::TooLarge) {
    read.error = PaletteReadError::NotAPalette;
  } else if (file.status != ReadStatus::Ok) {
    showNotice(c_.platform, Message::PaintPaletteLoadFailed);
    return OpenResult::Failed;
  } else {
    read = readPaintPalette(file.bytes);
  }
  if (!read.ok()) {
    c_.platform.notice(refusal(read, path));
    return OpenResult::Failed;
  }
  // A JASC-PAL *.pal opens as one again from the list, told by its first line.
  if (isJascPalette(file.bytes)) {
    addRecentAs(c_.settings, FileKind::PaletteFile, path);
  }
  addRecentAs(c_.settings, FileKind::PaintPalette, path);
  std::array<Color16, 256> colours = c_.document.state().loadedPalette;
  placeColours(colours.data(), read);
  if (notice == SuccessNotice::Shown) showNotice(c_.platform, Message::PaletteLoaded);
  c_.document.setLoadedPalette(colours);
  return OpenResult::Opened;
}

void PaletteCommands::savePaintPalette() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.save;
  dialog.setDefaultExt(".pal");
  dialog.prepare(kPaintSaveTitle, kPaintFormats, dialogFolder(dialog, DialogFolder::PaletteFile, s),
                 1);
  const std::optional<QString> chosen = runRemembering(dialog, DialogFolder::PaletteFile);
  if (!chosen) return;
  const std::string path = toLocalPath(*chosen);
  const std::vector<std::uint8_t> bytes =
      paintPaletteBytes(s.activePalette, paintPaletteFormatForName(path));
  if (!writeFileReplacing(path, bytes.data(), bytes.size())) {
    showNotice(c_.platform, Message::PaintPaletteSaveFailed);
    return;
  }
  showNotice(c_.platform, Message::PaletteSaved);
}

}  // namespace quillet
