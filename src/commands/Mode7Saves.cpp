#include "commands/Mode7Saves.h"

#include "commands/CommandSupport.h"
#include "document/EditorDocument.h"
#include "formats/Mode7Vram.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "state/Mode7Image.h"

namespace quillet {
namespace {

// Whether the half may be written over the file as it is now; `other` gets the other half to
// write beside it: the file's own where it is an image, else the one the editor last saw there.
// Only a change of the half being saved is asked about: the other half is kept as it is.
ImageSave mayOverwrite(Platform& platform, const Mode7Image& image, ImageHalf half,
                       const ImageOnDisk& disk, const std::vector<std::uint8_t>*& other) {
  const bool map = half == ImageHalf::Map;
  other = map ? &image.tilesOnDisk : &image.mapOnDisk;
  bool changed = false;
  switch (disk.status) {
    case ImageOnDisk::Halves:
      other = map ? &disk.tiles : &disk.map;
      changed = (map ? disk.map : disk.tiles) != (map ? image.mapOnDisk : image.tilesOnDisk);
      break;
    case ImageOnDisk::Missing:  // nothing there to overwrite: the save makes the image again
      break;
    case ImageOnDisk::OtherLength:
      changed = true;
      break;
    case ImageOnDisk::Unreadable:
      return ImageSave::Failed;
  }
  if (!changed) return ImageSave::Written;
  const QString text =
      messageText(map ? Message::TilemapChangedQuestion : Message::TileFileChangedQuestion,
                  toDialogPath(image.path))
          .arg(static_cast<qulonglong>(kMode7VramBytes))
          .arg(static_cast<qulonglong>(disk.length));
  switch (platform.question(
      text, messageText(map ? Message::UnsavedMapCaption : Message::UnsavedTileCaption))) {
    case Answer::Yes:
      return ImageSave::Written;
    case Answer::No:
      return ImageSave::Declined;
    case Answer::Cancel:
      break;
  }
  return ImageSave::Cancelled;
}

// The notice of a half that no longer fits its image.
ImageSave refusedHalf(Platform& platform, ImageHalf half, std::size_t length) {
  const std::size_t expected = half == ImageHalf::Map ? kMode7MapBytes : kMode7TileBytes;
  platform.notice(messageWith(Message::Mode7VramHalfWrongLength,
                              {QString::number(length), QString::number(expected)}));
  return ImageSave::Refused;
}

ImageSave saveHalf(EditorDocument& document, Platform& platform, int b, ImageHalf half) {
  // A half that no longer fits is refused before anything is asked about the file.
  const std::optional<std::vector<std::uint8_t>> saved = imageHalfBytes(document.state(), b, half);
  const std::size_t expected = half == ImageHalf::Map ? kMode7MapBytes : kMode7TileBytes;
  if (saved && saved->size() != expected) return refusedHalf(platform, half, saved->size());
  // The other half is taken from the file at the moment of the save.
  const ImageOnDisk disk = readImageOnDisk(document.mode7()[b].path);
  const std::vector<std::uint8_t>* other = nullptr;
  const ImageSave allowed = mayOverwrite(platform, document.mode7()[b], half, disk, other);
  if (allowed != ImageSave::Written) return allowed;
  const std::vector<std::uint8_t> otherHalf = *other;
  const ImageWrite write = writeImageHalf(document.mode7(), document.state(), b, half, otherHalf);
  switch (write.result) {
    case ImageWrite::Written:
      break;
    case ImageWrite::WrongLength:
      return refusedHalf(platform, half, write.length);
    case ImageWrite::Failed:
      return ImageSave::Failed;
  }
  if (half == ImageHalf::Map) {
    document.setMapModified(false);
  } else {
    document.setBankModified(b, false);
  }
  return ImageSave::Written;
}

}  // namespace

ImageSave saveMapIntoImage(EditorDocument& document, Platform& platform,
                           const std::string& target) {
  const int b = document.mapKind().imageBankOf(target);
  if (b < 0) return ImageSave::NotImage;
  return saveHalf(document, platform, b, ImageHalf::Map);
}

ImageSave saveBankIntoImage(EditorDocument& document, Platform& platform, int b,
                            const std::string& target) {
  if (!bankSavesIntoImage(document.mode7(), document.state(), b, target))
    return ImageSave::NotImage;
  return saveHalf(document, platform, b, ImageHalf::Tiles);
}

}  // namespace quillet
