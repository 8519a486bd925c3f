/*
 * Opens NES nametables into the map and NES palettes into the palette in use, and writes both
 * back. An open first offers the save copy, then reads the file up to a limit with its length
 * checked, converts the bytes, and only then replaces what the document holds. The nametable's
 * record and the two palettes are shared through the document's NES state: either palette load
 * ends in the same redrawing of entries 0-15, and the nametable saves write the map by the record.
 * A save writes its bytes before it touches the map's name, modified mark or recent list.
 */
#include "commands/NesScreenCommands.h"

#include <algorithm>

#include "commands/ChangedOnDisk.h"
#include "commands/CommandSupport.h"
#include "commands/SaveCopyOffer.h"
#include "commands/SaveOffers.h"
#include "document/EditHistory.h"
#include "document/EditorDocument.h"
#include "formats/NesScreenFiles.h"
#include "platform/FileDialog.h"
#include "platform/FileDialogTexts.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "storage/FileIO.h"

namespace quillet {
namespace {

// One byte more than the longest file of a kind tells a longer one.
constexpr std::size_t kLongestNametable = 4096;
// Neither limit is handed to a read: readOfLength takes the last entry of its length table. The
// static_asserts in the two opens hold table and limit equal, so a longer length added to a table
// does not compile until the limit follows.
constexpr std::size_t kLongestMasterPalette = 1536;

// The whole file with its stamp, or nothing after a message: unreadable, longer than
// `longest`, or of a length that `fits` refuses.
template <typename Fits>
std::optional<FileRead> readFitting(Platform& platform, const QString& path, std::size_t longest,
                                    Fits fits, Message unreadable, Message wrongLength) {
  const std::string local = toLocalPath(path);
  FileRead read = readWholeFile(local, longest);
  // The limit alone is not enough: a file within it can still have a length between the accepted
  // ones.
  if (read.status == ReadStatus::Ok && fits(read.bytes.size())) return read;
  if (read.status == ReadStatus::Ok || read.status == ReadStatus::TooLarge) {
    // A file over the limit has no complete bytes to count, so its length is asked of the file
    // itself: 5000 bytes against a limit of 4096 are reported as 5000. Where no length can be had,
    // the notice shows 0.
    const std::optional<std::uint64_t> length = regularFileLength(local);
    const std::uint64_t shown =
        read.status == ReadStatus::Ok ? read.bytes.size() : length.value_or(0);
    platform.notice(messageWith(wrongLength, {QString::number(shown)}));
    return std::nullopt;
  }
  showNotice(platform, unreadable);
  return std::nullopt;
}

// The same for a file of one of `lengths`.
template <std::size_t N>
std::optional<FileRead> readOfLength(Platform& platform, const QString& path,
                                     const std::array<std::size_t, N>& lengths, Message unreadable,
                                     Message wrongLength) {
  // The last length serves as the read limit, so the table must end with its largest; otherwise a
  // longer accepted file would be refused as too large.
  return readFitting(
      platform, path, lengths.back(),
      [&](std::size_t n) { return std::find(lengths.begin(), lengths.end(), n) != lengths.end(); },
      unreadable, wrongLength);
}

}  // namespace

void NesScreenCommands::openNametable() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.open;
  // The result is dropped: the open called here shows its own notices.
  if (const std::optional<QString> chosen = askPath(dialog, FileDialogText::OpenNametable, s)) {
    openNametable(*chosen);
  }
}

OpenResult NesScreenCommands::openNametable(const QString& path) {
  return openNametable(path, std::nullopt);
}

OpenResult NesScreenCommands::openNametable(const QString& path,
                                            std::optional<NametableChoices> known) {
  static_assert(kNametableFileLengths.back() == kLongestNametable);
  // Asked before the file is read: the unsaved map may be saved into the very file being opened,
  // and the read must then see those bytes.
  if (offerToSaveMap(c_.document, c_.platform, c_.settings) == SaveOffer::Stop)
    return OpenResult::Stopped;
  // Also ahead of the read, since a restored copy changes what the file holds.
  if (!offerToRestoreFromSaveCopy(c_.platform, toLocalPath(path))) return OpenResult::Stopped;
  const std::optional<FileRead> read =
      readOfLength(c_.platform, path, kNametableFileLengths, Message::NesNametableOpenFailed,
                   Message::NesNametableWrongLength);
  if (!read) return OpenResult::Failed;
  const std::vector<std::uint8_t>& bytes = read->bytes;

  // The layout matters only to a file of two or four nametables.
  const int count =
      bytes.size() <= kNametableBytes ? 1 : static_cast<int>(bytes.size() / kNametableBytes);
  // A file of at most one nametable's length counts as one, as the division would give 0 for a
  // shorter one. These defaults stand for whatever is not asked: a single nametable keeps
  // SideBySide.
  NametableChoices choices{count, NametableLayout::SideBySide, PatternTable::Low};
  // Choices remembered for two nametables are not used on a file that now holds four; the dialog
  // asks again.
  if (known && known->count == count) {
    // Choices made for this file before, while it still holds as many nametables.
    choices = *known;
  } else {
    std::vector<ChoiceList> lists;
    // The layout list, when there is one, comes first and the pattern table list last. The answers
    // are read back by these positions, [0] and back(). Four nametables start at index 2, "2 x 2",
    // and two at index 0, "Side by side".
    if (count > 1) {
      lists.push_back(
          {messageText(Message::NesNametableLayoutLabel),
           {QStringLiteral("Side by side"), QStringLiteral("Stacked"), QStringLiteral("2 x 2")},
           count == 4 ? 2 : 0});
    }
    lists.push_back({messageText(Message::NesPatternTableLabel),
                     {QStringLiteral("$0000"), QStringLiteral("$1000")},
                     known ? static_cast<int>(known->table) : 0});
    const std::optional<std::vector<int>> chosen =
        c_.platform.askChoices(messageText(Message::NesNametableOptionsCaption), lists);
    // Cancelling stops without a notice. The size check also makes sure that [0] and back() exist.
    if (!chosen || chosen->size() != lists.size()) return OpenResult::Stopped;
    // The index is cast straight to the enum, so the values of NametableLayout must keep the order
    // of the strings offered above.
    if (count > 1) choices.layout = static_cast<NametableLayout>(std::clamp((*chosen)[0], 0, 2));
    choices.table = chosen->back() == 1 ? PatternTable::High : PatternTable::Low;
  }
  // Tested after both branches, so that remembered choices are checked as well as fresh ones.
  if (!nametableLayoutFitsMap(count, choices.layout)) {
    showNotice(c_.platform, Message::NesNametableTooWide);
    return OpenResult::Failed;
  }
  // Qualified because the member functions of the same name hide the free function that converts
  // the bytes.
  const NametableOpen opened = quillet::openNametable(bytes, choices.layout, choices.table);
  if (opened.status != NametableStatus::Ok) {
    c_.platform.notice(
        messageWith(Message::NesNametableWrongLength, {QString::number(opened.length)}));
    return OpenResult::Failed;
  }
  // The stamp is the one taken with the read, before the choices dialog, so a change made to the
  // file while the dialog was open does not pass for the version loaded.
  c_.document.loadNametable(toLocalPath(path), opened, read->stamp);
  // The edits recorded there belong to the map just replaced.
  c_.document.history().clear();
  c_.settings.addRecentNametable(path, choices);
  return OpenResult::Opened;
}

// Shared by both saves. It leaves the map's name, modified mark and recent list to the caller,
// which updates them only on true.
bool NesScreenCommands::writeNametableTo(const std::string& path) {
  EditorState& s = c_.document.state();
  // Over the file the map came from, changed on disk since, only when the user agrees.
  if (askToOverwriteChangedTilemap(c_.platform, s, path) != Answer::Yes) return false;
  FileStamp written;
  if (!writeNametable(path, c_.document.nes().record, s.mainMap, &written)) {
    showNotice(c_.platform, Message::NesNametableSaveFailed);
    return false;
  }
  // The load record follows the file as just written; with the old stamp the next save would take
  // the editor's own write for a change by someone else.
  s.mapLoadRecord.stamp = written;
  return true;
}

void NesScreenCommands::saveNametable() {
  EditorState& s = c_.document.state();
  // Without the record of an opened nametable there is nothing to tell how the map goes back into
  // one.
  if (!c_.document.mapKind().nametableRecord()) {
    showNotice(c_.platform, Message::NesNotNametable);
    return;
  }
  // A map without a name goes through the other save, which does its own bookkeeping, hence the
  // return.
  if (s.mapFileName.empty()) {
    saveNametableAs();
    return;
  }
  // On false the map stays marked as modified, and any notice has been shown.
  if (!writeNametableTo(s.mapFileName)) return;
  c_.document.setMapModified(false);
  addRecentNametable(c_.settings, toDialogPath(s.mapFileName), c_.document.nes().record);
  c_.document.noteSaved(s.mapFileName);
  showNotice(c_.platform, Message::NesNametableSaved);
}

void NesScreenCommands::saveNametableAs() {
  EditorState& s = c_.document.state();
  if (!c_.document.mapKind().nametableRecord()) {
    showNotice(c_.platform, Message::NesNotNametable);
    return;
  }
  FileDialog& dialog = c_.dialogs.save;
  const std::optional<QString> chosen = askPath(dialog, FileDialogText::SaveNametableAs, s);
  if (!chosen) return;
  const std::string path = toLocalPath(*chosen);
  // The map takes the new name only once its bytes are there.
  if (!writeNametableTo(path)) return;
  c_.document.setMapFileName(path, MapNaming::SavedAs);
  c_.document.setMapModified(false);
  addRecentNametable(c_.settings, *chosen, c_.document.nes().record);
  c_.document.noteSaved(path);
  showNotice(c_.platform, Message::NesNametableSaved);
}

void NesScreenCommands::loadNesPalette() {
  // The parameter type of loadThroughDialog selects the overload that takes a path, not this one.
  loadThroughDialog(FileDialogText::OpenNesPalette, &NesScreenCommands::loadNesPalette);
}

void NesScreenCommands::loadMasterPalette() {
  loadThroughDialog(FileDialogText::OpenNesMasterPalette, &NesScreenCommands::loadMasterPalette);
}

void NesScreenCommands::loadThroughDialog(FileDialogText which,
                                          OpenResult (NesScreenCommands::*load)(const QString&)) {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.open;
  if (const std::optional<QString> chosen = askPath(dialog, which, s)) {
    (this->*load)(*chosen);
  }
}

OpenResult NesScreenCommands::loadNesPalette(const QString& path) {
  if (!offerToRestoreFromSaveCopy(c_.platform, toLocalPath(path))) return OpenResult::Stopped;
  const std::optional<FileRead> read =
      readFitting(c_.platform, path, kNesPaletteAreaMaxBytes, nesPaletteLengthFits,
                  Message::NesPaletteOpenFailed, Message::NesPaletteWrongLength);
  if (!read) return OpenResult::Failed;
  const NesPaletteOpen opened = openNesPalette(read->bytes);
  if (opened.status != NesPaletteStatus::Ok) return OpenResult::Failed;
  // A file longer than a full palette is still loaded; the notice only tells the user its length.
  if (opened.length > kNesFullPaletteBytes) {
    c_.platform.notice(
        messageWith(Message::NesPaletteAreaLoaded, {QString::number(opened.length)}));
  }
  NesScreen& nes = c_.document.nes();
  nes.palette = opened.palette;
  // This flag lets saveNesPalette write and loadMasterPalette redraw. It is set, like the palette,
  // before showNesPalette, which computes the colours from this state.
  nes.paletteLoaded = true;
  nes.paletteFileName = toLocalPath(path);
  showNesPalette();
  return OpenResult::Opened;
}

OpenResult NesScreenCommands::loadMasterPalette(const QString& path) {
  static_assert(kMasterPaletteFileLengths.back() == kLongestMasterPalette);
  if (!offerToRestoreFromSaveCopy(c_.platform, toLocalPath(path))) return OpenResult::Stopped;
  const std::optional<FileRead> read =
      readOfLength(c_.platform, path, kMasterPaletteFileLengths,
                   Message::NesMasterPaletteOpenFailed, Message::NesMasterPaletteWrongLength);
  if (!read) return OpenResult::Failed;
  const MasterPaletteOpen opened = openMasterPalette(read->bytes);
  if (opened.status != MasterPaletteStatus::Ok) return OpenResult::Failed;
  NesScreen& nes = c_.document.nes();
  // Kept even when no NES palette is loaded, so that one loaded later is shown through it.
  nes.master = opened.palette;
  // The colours shown change only where an NES palette is shown.
  if (nes.paletteLoaded) showNesPalette();
  return OpenResult::Opened;
}

void NesScreenCommands::saveNesPalette() {
  EditorState& s = c_.document.state();
  if (!c_.document.nes().paletteLoaded) {
    showNotice(c_.platform, Message::NesNoPalette);
    return;
  }
  FileDialog& dialog = c_.dialogs.save;
  const std::optional<QString> chosen = askPath(dialog, FileDialogText::SaveNesPalette, s);
  if (!chosen) return;
  // Writes the NES palette as held, not the colours shown at entries 0-15; the master palette
  // takes no part.
  if (!writeNesPalette(toLocalPath(*chosen), c_.document.nes().palette)) {
    showNotice(c_.platform, Message::NesPaletteSaveFailed);
    return;
  }
  showNotice(c_.platform, Message::NesPaletteSaved);
}

void NesScreenCommands::showNesPalette() {
  const EditorState& s = c_.document.state();
  // Starts from a copy of the loaded palette, so entries from 16 on keep their colours. The 16
  // colours are computed afresh from the two palettes at each call, so changing the master palette
  // repeatedly does not build on earlier results.
  PaletteContents contents{s.loadedPalette, true, s.paletteSupport};
  const std::array<Color16, 16> colours =
      nesBackgroundColours(c_.document.nes().palette, c_.document.nes().master);
  std::copy(colours.begin(), colours.end(), contents.loadedPalette.begin());
  c_.document.exchangePalettes(contents);
}

void addRecentNametable(Settings& settings, const QString& path, const NametableRecord& record) {
  // The choices are derived from the record because a save has no dialog answers at hand.
  settings.addRecentNametable(path, nametableChoicesOf(record));
}

}  // namespace quillet
