#include "commands/Mode7Saves.h"

#include "document/EditorDocument.h"
#include "formats/Mode7Vram.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "state/Mode7Image.h"

namespace quillet {
namespace {

ImageSave saveHalf(EditorDocument& document, Platform& platform, int b, ImageHalf half) {
  const ImageWrite write = writeImageHalf(document.mode7(), document.state(), b, half);
  switch (write.result) {
    case ImageWrite::Written:
      break;
    case ImageWrite::WrongLength: {
      const std::size_t expected = half == ImageHalf::Map ? kMode7MapBytes : kMode7TileBytes;
      platform.notice(messageWith(Message::Mode7VramHalfWrongLength,
                                  {QString::number(write.length), QString::number(expected)}));
      return ImageSave::Refused;
    }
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
  const int b = imageOfMapSave(document.mode7(), document.state(), target);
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
