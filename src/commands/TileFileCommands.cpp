#include "commands/TileFileCommands.h"

#include "commands/ChangedOnDisk.h"
#include "commands/CommandSupport.h"
#include "commands/FileReads.h"
#include "commands/Mode7Saves.h"
#include "commands/SaveCopyOffer.h"
#include "commands/SaveOffers.h"
#include "commands/SavePaths.h"
#include "document/EditorDocument.h"
#include "formats/InesRom.h"
#include "formats/OffsetText.h"
#include "platform/FileDialog.h"
#include "platform/FileDialogTexts.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "state/TileFile.h"
#include "storage/FileIO.h"

namespace quillet {
namespace {

// The whole tile file at `path`, or nothing after its message.
std::optional<FileRead> readTileFileOrSay(Platform& platform, const std::string& path) {
  WholeFileRead read = readTileFile(path);
  if (!read.outcome.ok()) {
    platform.notice(read.outcome.message);
    return std::nullopt;
  }
  return std::move(read.file);
}

// The starts of the parts of an iNES ROM, for the offset's prompt: "PRG 0 $10, CHR 0 $8010".
QString inesBoundaryList(const InesLayout& rom) {
  static const char* const kParts[] = {"header", "trainer", "PRG", "CHR"};
  QStringList parts;
  for (const InesBoundary& b : rom.boundaries) {
    QString part = QString::fromLatin1(kParts[b.part]);
    if (b.part == InesBoundary::Prg || b.part == InesBoundary::Chr)
      part += ' ' + QString::number(b.bank);
    parts.push_back(part + ' ' + QString::fromStdString(offsetText(b.offset)));
  }
  return parts.join(QStringLiteral(", "));
}

}  // namespace

bool TileFileCommands::open(int bank) {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.open;
  const std::optional<QString> chosen = askPath(dialog, FileDialogText::OpenTileFile, s);
  if (!chosen) return true;
  return open(bank, *chosen, std::nullopt, TileFileStart::FileStart) != OpenResult::OutOfMemory;
}

bool TileFileCommands::openRomChr() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.open;
  dialog.prepare(messageText(Message::InesOpenTitle),
                 "NES ROMs ( *.nes ) | *.nes; All files ( *.* ) | *.*",
                 dialogFolder(dialog, DialogFolder::TileFile, s), 1);
  const std::optional<QString> chosen = runRemembering(dialog, DialogFolder::TileFile);
  if (!chosen) return true;
  return open(s.curBank, *chosen, NesTwoBitplane, TileFileStart::RomOnly) !=
         OpenResult::OutOfMemory;
}

OpenResult TileFileCommands::open(int bank, const QString& chosen, std::optional<TileFormat> format,
                                  TileFileStart start) {
  const int b = bank ? 1 : 0;
  const std::string path = toLocalPath(chosen);
  if (!offerToRestoreFromSaveCopy(c_.platform, path)) return OpenResult::Stopped;
  auto read = readTileFileOrSay(c_.platform, path);
  if (!read) return OpenResult::Failed;
  if (start == TileFileStart::RomOnly && !readInesLayout(read->bytes, read->bytes.size()).ines) {
    showNotice(c_.platform, Message::InesNotRom, chosen);
    return OpenResult::Failed;
  }

  // Unsaved edits of the bank get the shutdown's question before the bank is replaced; Cancel,
  // or a Yes whose save failed, stops the open with nothing changed.
  const SaveOffer offer = offerToSaveBank(c_.document, c_.platform, c_.settings, b);
  if (offer == SaveOffer::Stop) return OpenResult::Stopped;
  if (offer == SaveOffer::Saved) {
    // The save may have written the very file being opened: what loads is what is on disk now.
    read = readTileFileOrSay(c_.platform, path);
    if (!read) return OpenResult::Failed;
  }

  // The file comes back in the format it was last shown in when the settings remember it,
  // unless the caller names one (read before the load, which remembers the format the bank
  // opens in).
  if (!format) format = c_.settings.tileFormatOf(chosen);
  // At its CHR an NES ROM shows its tiles, as NES 2-bitplane tiles.
  const InesLayout rom = readInesLayout(read->bytes, read->bytes.size());
  const bool atChr = rom.ines && start != TileFileStart::FileStart;
  if (atChr && !format) format = NesTwoBitplane;
  // No step may write into the bank's new buffers; the history is one, so all steps go.
  const ReadOutcome loaded = putTileFile(c_.document, b, std::move(*read), path, format);
  if (!loaded.ok()) {
    c_.platform.notice(loaded.message);
    return OpenResult::OutOfMemory;
  }
  if (rom.ines && !atChr) {
    // The file as it is, from its first byte; the status line says where its tiles lie.
    if (rom.tileWindowStart() != 0) {
      c_.document.noteStatus(
          messageText(Message::InesChrStatus, QString::fromStdString(offsetText(rom.chrOffset))));
    }
  } else if (atChr) {
    if (rom.chrRam()) {
      showNotice(c_.platform, Message::InesChrRam, chosen);
    } else if (rom.truncated()) {
      showNotice(c_.platform, Message::InesTruncated, chosen);
    } else if (rom.tileWindowStart() != 0) {
      c_.document.moveBankWindow(b, rom.tileWindowStart());
    }
  }
  c_.settings.addRecentFile(chosen);
  return OpenResult::Opened;
}

std::optional<QString> TileFileCommands::chooseFileToSave() {
  FileDialog& dialog = c_.dialogs.save;
  prepareTileFileSave(dialog, c_.document.state());
  return runRemembering(dialog, DialogFolder::TileFile);
}

bool TileFileCommands::writeTo(int b, const QString& chosen) {
  EditorState& s = c_.document.state();
  const std::string path = toLocalPath(chosen);
  FileStamp written;
  if (!writeBank(path, s, b, &written)) return false;
  s.banks[b].stamp = written;
  // The bank now belongs to the file written, also when it had another name or none.
  if (s.banks[b].fileName != path) {
    c_.document.nameBank(b, path);
    c_.settings.addRecentFile(chosen);
  }
  c_.document.setBankModified(b, false);
  return true;
}

void TileFileCommands::saveTo(int b, const QString& path) {
  // The tiles of a Mode 7 image go back into the image, beside its map as the file holds it.
  const ImageSave intoImage = saveBankIntoImage(c_.document, c_.platform, b, toLocalPath(path));
  if (intoImage == ImageSave::Refused || intoImage == ImageSave::Declined ||
      intoImage == ImageSave::Cancelled) {
    return;
  }
  // Over the bank's own file, changed on disk since it was opened, only when the user agrees.
  if (intoImage == ImageSave::NotImage &&
      askToOverwriteChangedTileFile(c_.platform, c_.document.state(), b, toLocalPath(path)) !=
          Answer::Yes) {
    return;
  }
  if ((intoImage == ImageSave::NotImage && !writeTo(b, path)) || intoImage == ImageSave::Failed) {
    showNotice(c_.platform, Message::TileFileSaveFailed);
    return;
  }
  c_.document.noteSaved(toLocalPath(path));
  showNotice(c_.platform, Message::TileFileSaved);
}

void TileFileCommands::save() {
  EditorState& s = c_.document.state();
  const int b = s.curBank;
  if (!s.bankLoaded(b)) {
    // Nothing to write: the name is asked for, and the bank stays as it is.
    chooseFileToSave();
    return;
  }
  // Tiles made in the editor have no file yet: the name is asked for first, and becomes the
  // bank's once the tiles are written to it.
  QString path = toDialogPath(s.banks[b].fileName);
  if (path.isEmpty()) {
    const std::optional<QString> chosen = chooseFileToSave();
    if (!chosen) return;
    path = *chosen;
  }
  if (askQuestion(c_.platform, Message::TileFileSaveQuestion, Message::TileFileSaveCaption) !=
      Answer::Yes) {
    return;
  }
  saveTo(b, path);
}

void TileFileCommands::saveAs() {
  const int b = c_.document.state().curBank;
  // The dialog is the confirmation: no question follows it.
  const std::optional<QString> chosen = chooseFileToSave();
  if (!chosen || !c_.document.state().bankLoaded(b)) return;
  saveTo(b, *chosen);
}

void TileFileCommands::swap() {
  c_.document.setBankInUse(1 - c_.document.state().curBank);
}

void TileFileCommands::askOffset() {
  EditorState& s = c_.document.state();
  const int b = s.curBank;
  if (!s.bankLoaded(b)) {
    showNotice(c_.platform, Message::ExportNoBank);
    return;
  }
  QString prompt = messageText(Message::TileFileOffsetPrompt);
  const InesLayout rom = readInesLayout(s.banks[b].file, s.banks[b].file.size());
  if (rom.ines && !rom.boundaries.empty()) {
    prompt += '\n' + messageText(Message::InesBoundaries, inesBoundaryList(rom));
  }
  const std::optional<QString> typed =
      c_.platform.askText(messageText(Message::TileFileOffsetCaption), prompt,
                          QString::fromStdString(offsetText(s.banks[b].offset)));
  if (!typed) return;
  const std::optional<std::uint64_t> offset = parseFileOffset(typed->toStdString());
  if (!offset) {
    showNotice(c_.platform, Message::TileFileOffsetInvalid, typed->trimmed());
    return;
  }
  // An offset past the end is refused rather than moved to the file's last byte: the user
  // asked for bytes that are not there.
  const std::size_t length = s.banks[b].file.size();
  if (*offset >= length && *offset != 0) {
    c_.platform.notice(
        messageText(Message::TileFileOffsetPastEnd, QString::fromStdString(offsetText(*offset)))
            .arg(static_cast<qulonglong>(length)));
    return;
  }
  c_.document.moveBankWindow(b, *offset);
}

void TileFileCommands::setFormat(int format) {
  c_.document.setTileFormat(format);
}

}  // namespace quillet
