/*
 * Moves palettes between files and the document. The loads offer the save copy, read the file over
 * the loaded palette, and meet in take(), which shows the failure or updates the recent list and
 * places the colours. The file kind's row decides there whether they come into use at once. The
 * saves take the palette in use instead, turn it into the bytes of their format and meet in
 * write().
 */
#include "commands/PaletteCommands.h"

#include "commands/CommandSupport.h"
#include "commands/FileReads.h"
#include "commands/SaveCopyOffer.h"
#include "document/EditorDocument.h"
#include "formats/FileKind.h"
#include "formats/OffsetText.h"
#include "formats/PaintPalettes.h"
#include "formats/PaletteFile.h"
#include "formats/PaletteFormats.h"
#include "platform/FileDialog.h"
#include "platform/FileDialogTexts.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "storage/FileIO.h"

namespace quillet {
namespace {

// "JASC-PAL palettes (*.pal)|*.pal|GIMP palettes (*.gpl)|*.gpl|...", a line a format.
QString paintFormatsFilter() {
  QStringList lines;
  for (const PaintPaletteKind& kind : paintPaletteKinds()) {
    const QString pattern = QStringLiteral("*") + QLatin1String(kind.extension);
    // The two-argument arg() fills both places in one pass, so a percent sign in a description
    // cannot be taken for the pattern's place.
    lines << QStringLiteral("%1 (%2)|%2").arg(QLatin1String(kind.description), pattern);
  }
  return lines.join(QLatin1Char('|'));
}

// Every format at once first, then each alone.
QString paintOpenFilter() {
  QStringList patterns;
  for (const PaintPaletteKind& kind : paintPaletteKinds()) {
    patterns << QStringLiteral("*") + QLatin1String(kind.extension);
  }
  const QString all = patterns.join(QLatin1Char(';'));
  // The patterns share one entry, as in "*.pal;*.gpl", and the closing bar joins it to the first
  // of the single formats. arg() applies to the literal alone, before the rest is appended.
  return QStringLiteral("Paint program palettes (%1)|%1|").arg(all) + paintFormatsFilter();
}

// A palette file goes on the recent list only when its name says how to read it again.
void addRecentAs(Settings& settings, FileKind kind, const QString& path) {
  // The list keeps a path without its kind, so a file whose name tells another kind would be
  // opened as that one from there.
  if (fileKindOf(toLocalPath(path)) == kind) settings.addRecentFile(path);
}

}  // namespace

void PaletteCommands::togglePaletteSupport() {
  c_.document.setPaletteSupport(!c_.document.state().paletteSupport);
}

void PaletteCommands::swapPalettes() {
  c_.document.swapPalettes();
}

OpenResult PaletteCommands::open(FileKind kind, const QString& path, SuccessNotice notice,
                                 std::size_t entry) {
  if (!offerToRestoreFromSaveCopy(c_.platform, toLocalPath(path))) return OpenResult::Stopped;
  // The loaded palette goes into the read as the base, so that CGRAM words placed from `entry` on
  // leave the entries before them as they were.
  return take(kind, path, readPaletteFile(kind, path, c_.document.state().loadedPalette, entry),
              notice);
}

OpenResult PaletteCommands::openByName(const QString& path, SuccessNotice notice,
                                       std::size_t entry) {
  // Before the kind is told from the first line: that of the bytes restored, if they are.
  if (!offerToRestoreFromSaveCopy(c_.platform, toLocalPath(path))) return OpenResult::Stopped;
  const FileKind kind = paletteKindOf(path);
  // Calls take() directly rather than open(), which would offer the save copy a second time.
  return take(kind, path, readPaletteFile(kind, path, c_.document.state().loadedPalette, entry),
              notice);
}

OpenResult PaletteCommands::take(FileKind kind, const QString& path, const PaletteFileRead& read,
                                 SuccessNotice notice) {
  // Shown even when the caller asked for no success notice. Neither the recent list nor the
  // palette has been touched yet.
  if (!read.outcome.ok()) {
    c_.platform.notice(read.outcome.message);
    return OpenResult::Failed;
  }
  const FileKindRow& row = fileKindRow(kind);
  if (row.recentOnlyWhenNamed) {
    // A JASC-PAL *.pal opens as one again from the list, told by its first line.
    if (read.jasc) addRecentAs(c_.settings, FileKind::PaletteFile, path);
    // A name tells one kind, so when `kind` is not PaletteFile at most one of these two calls adds
    // the path.
    addRecentAs(c_.settings, kind, path);
  } else {
    c_.settings.addRecentFile(path);
  }
  // A read can succeed without having placed colours: the palette is only refreshed, with no
  // notice, though the file is on the recent list by now.
  if (!read.placed) {
    c_.document.refreshPalette();
    return OpenResult::Opened;
  }
  // The palettes of converters and paint programs are loaded to be seen: they come into use at
  // once. The editor's own *.pal and the save states leave the table in use as it is.
  const bool putInUse = row.paletteInUseAtOnce;
  // Either side can silence the notice: the caller through `notice`, or the kind through its row.
  if (notice == SuccessNotice::Shown && !row.quietLoad) {
    showNotice(c_.platform, putInUse ? Message::PaletteLoadedInUse : Message::PaletteLoaded);
  }
  if (putInUse) {
    // The present support setting is passed back unchanged, so that loading a palette does not
    // switch it.
    PaletteContents contents{read.colours, true, c_.document.state().paletteSupport};
    c_.document.exchangePalettes(contents);
  } else {
    c_.document.setLoadedPalette(read.colours);
  }
  return OpenResult::Opened;
}

std::optional<QString> PaletteCommands::choose(FileDialog& dialog, FileDialogText which,
                                               const QString& filter) {
  return askPath(dialog, which, c_.document.state(), filter);
}

void PaletteCommands::loadZstPalette() {
  const std::optional<QString> chosen = choose(c_.dialogs.open, FileDialogText::OpenSaveState);
  if (chosen) open(FileKind::SaveState, *chosen);
}

void PaletteCommands::loadPalFile() {
  const std::optional<QString> chosen = choose(c_.dialogs.open, FileDialogText::OpenPalFile);
  if (chosen) open(FileKind::PaletteFile, *chosen);
}

void PaletteCommands::savePalFile() {
  const std::optional<QString> chosen = choose(c_.dialogs.save, FileDialogText::SavePalFile);
  if (chosen) {
    // Saves the palette in use, which can differ from the one loaded last, as take() does not put
    // each kind into use.
    write(*chosen, paletteBytes(c_.document.state().activePalette), Message::PaletteSaveFailed);
  }
}

void PaletteCommands::loadCgram() {
  const std::optional<QString> chosen = choose(c_.dialogs.open, FileDialogText::OpenCgram);
  if (chosen) loadCgramAskingEntry(*chosen);
}

OpenResult PaletteCommands::loadCgramAskingEntry(const QString& path) {
  // Offered here because this path does not go through open().
  if (!offerToRestoreFromSaveCopy(c_.platform, toLocalPath(path))) return OpenResult::Stopped;
  // The file first, so that one that is no CGRAM file is refused before any question.
  const CgramFileRead file = readCgramFile(path);
  if (!file.outcome.ok()) {
    c_.platform.notice(file.outcome.message);
    return OpenResult::Failed;
  }
  const std::optional<std::size_t> entry = askCgramEntry();
  // A cancelled question and an entry refused with a notice both end here, with the palette
  // unchanged.
  if (!entry) return OpenResult::Stopped;
  // Places the bytes already read, so the words are those that were checked before the question.
  const PaletteFileRead read =
      placeCgramWords(file.bytes, *entry, c_.document.state().loadedPalette);
  return take(FileKind::CgramFile, path, read, SuccessNotice::Shown);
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
  // Compared at 64 bits, before the cast: where size_t has 32 bits, 4294967296 would otherwise
  // become entry 0. Only the first entry is checked here, not how far the words reach.
  if (*entry >= kPaletteEntries) {
    showNotice(c_.platform, Message::CgramEntryPastEnd, typed->trimmed());
    return std::nullopt;
  }
  return static_cast<std::size_t>(*entry);
}

void PaletteCommands::saveCgram() {
  const std::optional<QString> chosen = choose(c_.dialogs.save, FileDialogText::SaveCgram);
  if (chosen) {
    write(*chosen, cgramBytes(c_.document.state().activePalette), Message::PaletteSaveFailed);
  }
}

void PaletteCommands::loadPaintPalette() {
  const std::optional<QString> chosen =
      choose(c_.dialogs.open, FileDialogText::OpenPaintPalette, paintOpenFilter());
  if (chosen) open(FileKind::PaintPalette, *chosen);
}

void PaletteCommands::savePaintPalette() {
  const std::optional<QString> chosen =
      choose(c_.dialogs.save, FileDialogText::SavePaintPalette, paintFormatsFilter());
  if (!chosen) return;
  // The name chosen decides the format; the filter line picked in the dialog is not consulted
  // here.
  const PaintPaletteFormat format = paintPaletteFormatForName(toLocalPath(*chosen));
  write(*chosen, paintPaletteBytes(c_.document.state().activePalette, format),
        Message::PaintPaletteSaveFailed);
}

// The common end of the palette saves. It changes nothing in the document and adds nothing to the
// recent list; only the failure notice differs between callers.
void PaletteCommands::write(const QString& chosen, const std::vector<std::uint8_t>& bytes,
                            Message failed) {
  if (!writeFileReplacing(toLocalPath(chosen), bytes.data(), bytes.size())) {
    showNotice(c_.platform, failed);
    return;
  }
  showNotice(c_.platform, Message::PaletteSaved);
}

}  // namespace quillet
