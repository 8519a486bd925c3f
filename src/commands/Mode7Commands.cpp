#include "commands/Mode7Commands.h"

#include "commands/CommandSupport.h"
#include "commands/FileReads.h"
#include "commands/SaveCopyOffer.h"
#include "commands/SaveOffers.h"
#include "document/EditHistory.h"
#include "document/EditorDocument.h"
#include "formats/Mode7Vram.h"
#include "platform/FileDialog.h"
#include "platform/FileDialogTexts.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "state/MapShaping.h"
#include "state/Mode7Image.h"
#include "storage/FileIO.h"

namespace quillet {
namespace {

// The image at `path` split into its halves, or nothing after its message: unreadable, or not
// of an image's length.
std::optional<std::pair<VramSplit, FileStamp>> readImage(Platform& platform,
                                                         const std::string& path) {
  FileRead read = readWholeFile(path, kMode7VramBytes);
  if (read.status == ReadStatus::Ok || read.status == ReadStatus::TooLarge) {
    VramSplit split = splitMode7Vram(read.bytes);
    if (read.status == ReadStatus::Ok && split.result == VramResult::Ok)
      return std::make_pair(std::move(split), read.stamp);
    const std::uint64_t length =
        read.status == ReadStatus::Ok ? read.bytes.size() : regularFileLength(path).value_or(0);
    platform.notice(messageWith(Message::Mode7VramWrongLength,
                                {QString::number(length), QString::number(kMode7VramBytes)}));
    return std::nullopt;
  }
  showNotice(platform, Message::Mode7VramOpenFailed);
  return std::nullopt;
}

}  // namespace

bool Mode7Commands::open() {
  FileDialog& dialog = c_.dialogs.open;
  const std::optional<QString> chosen =
      askPath(dialog, FileDialogText::OpenMode7Image, c_.document.state());
  if (!chosen) return true;
  return open(*chosen) != OpenResult::OutOfMemory;
}

OpenResult Mode7Commands::open(const QString& chosen) {
  const std::string path = toLocalPath(chosen);
  if (!offerToRestoreFromSaveCopy(c_.platform, path)) return OpenResult::Stopped;
  // A file of another length changes nothing, and asks nothing.
  auto image = readImage(c_.platform, path);
  if (!image) return OpenResult::Failed;

  // Unsaved edits of the map and of the bank get the shutdown's questions first; Cancel, or a
  // Yes whose save failed, stops the open with nothing changed.
  const int b = c_.document.state().curBank;
  const SaveOffer map = offerToSaveMap(c_.document, c_.platform, c_.settings);
  if (map == SaveOffer::Stop) return OpenResult::Stopped;
  const SaveOffer bank = offerToSaveBank(c_.document, c_.platform, c_.settings, b);
  if (bank == SaveOffer::Stop) return OpenResult::Stopped;
  // A save may have written the very file being opened: what loads is what is on disk now.
  if (map == SaveOffer::Saved || bank == SaveOffer::Saved) {
    image = readImage(c_.platform, path);
    if (!image) return OpenResult::Failed;
  }
  VramSplit& split = image->first;
  const FileStamp& stamp = image->second;

  // The bank first: it is what can fail for want of memory, before the map has changed.
  std::vector<std::uint8_t> tiles = split.tiles;
  const ReadOutcome loaded = putTileFile(
      c_.document, b, FileRead{ReadStatus::Ok, std::move(tiles), stamp}, path, SnesMode7);
  if (!loaded.ok()) {
    c_.platform.notice(loaded.message);
    return OpenResult::OutOfMemory;
  }
  MapShapeContents shaped;
  const bool mapRead = shapedContentsOf(split.map, kMode7MapLayout, shaped) == ShapeResult::Ok &&
                       c_.document.loadTilemap(path, split.map, stamp);
  if (mapRead) {
    c_.document.exchangeMapShape(shaped);
  } else {
    showNotice(c_.platform, Message::AllocationError);
  }
  c_.document.history().clear();

  Mode7Image& record = c_.document.mode7()[b];
  record.path = path;
  record.holdsBank = true;
  record.holdsMap = mapRead;
  record.mapOnDisk = std::move(split.map);
  record.tilesOnDisk = std::move(split.tiles);
  return OpenResult::Opened;
}

}  // namespace quillet
