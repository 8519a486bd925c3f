#include "formats/PngPicture.h"

#include <spng.h>

#include <cstring>
#include <memory>

#include "core/MessageCatalogue.h"
#include "storage/FileIO.h"

namespace quillet {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

PicturePixels refused(Message message, const std::vector<std::string>& values = {}) {
  PicturePixels result;
  result.error = messageFilled(message, values);
  return result;
}

struct ContextFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

}  // namespace

Color16 reduceChannelsToColor16(std::uint16_t red, std::uint16_t green, std::uint16_t blue) {
  return static_cast<Color16>(((red >> 11) << 11) | ((green >> 10) << 5) | (blue >> 11));
}

PicturePixels decodePicturePixels(const std::uint8_t* bytes, std::size_t size,
                                  const MapLimits& limits) {
  if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) {
    return refused(Message::PngNotPng);
  }
  const std::unique_ptr<spng_ctx, ContextFree> ctx(spng_ctx_new(0));
  if (!ctx) return refused(Message::AllocationError);
  // A damaged ancillary chunk is dropped, as libpng does; the pixels' own chunks must be whole.
  spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_DISCARD);
  spng_ihdr ihdr{};
  // Only the header is read here: nothing of the pixels is allocated yet.
  if (spng_set_png_buffer(ctx.get(), bytes, size) != 0 || spng_get_ihdr(ctx.get(), &ihdr) != 0 ||
      ihdr.width == 0 || ihdr.height == 0) {
    return refused(Message::PngDamaged);
  }
  const long long width = ihdr.width, height = ihdr.height;
  const long long maxWidth = limits.maxCols * 8LL, maxHeight = limits.maxRows * 8LL;
  if (width > maxWidth || height > maxHeight) {
    return refused(Message::PngPictureTooLarge,
                   {std::to_string(width), std::to_string(height), std::to_string(maxWidth),
                    std::to_string(maxHeight)});
  }
  if (width % 8 != 0 || height % 8 != 0) {
    return refused(Message::PictureNotMultipleOf8, {std::to_string(width), std::to_string(height)});
  }
  const long long cells = (width / 8) * (height / 8);
  if (cells > limits.maxCells) {
    return refused(Message::PngTooManyCells,
                   {std::to_string(cells), std::to_string(limits.maxCells)});
  }
  std::size_t decodedBytes = 0;
  if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA16, &decodedBytes) != 0) {
    return refused(Message::PngDamaged);
  }
  std::vector<std::uint16_t> rgba(decodedBytes / sizeof(std::uint16_t));
  // The chunks after the pixels are read too, so a file cut before its end is refused.
  if (spng_decode_image(ctx.get(), rgba.data(), decodedBytes, SPNG_FMT_RGBA16, SPNG_DECODE_TRNS) !=
          0 ||
      spng_decode_chunks(ctx.get()) != 0) {
    return refused(Message::PngDamaged);
  }
  PicturePixels result;
  result.width = static_cast<int>(width);
  result.height = static_cast<int>(height);
  result.pixels.resize(static_cast<std::size_t>(width * height));
  // Transparent pixels are colour 0, which is the top-left pixel's colour.
  const Color16 colour0 =
      rgba[3] == 0 ? Color16(0) : reduceChannelsToColor16(rgba[0], rgba[1], rgba[2]);
  const std::uint16_t* p = rgba.data();
  Color16* out = result.pixels.data();
  for (int y = 0; y < result.height; ++y) {
    for (int x = 0; x < result.width; ++x, p += 4) {
      if (p[3] == 0) {
        *out++ = colour0;
      } else if (p[3] == 0xFFFF) {
        *out++ = reduceChannelsToColor16(p[0], p[1], p[2]);
      } else {
        return refused(Message::PngPartlyTransparent, {std::to_string(x), std::to_string(y)});
      }
    }
  }
  return result;
}

PicturePixels readPicturePixels(const std::string& path, const MapLimits& limits) {
  // One byte more than the bound tells a file that is larger. Folders, pipes and devices are
  // refused here without waiting on them.
  const auto bytes = readFileBytes(path, kMaxPngFileBytes + 1);
  if (!bytes) return refused(Message::PngCannotRead);
  if (bytes->size() > kMaxPngFileBytes) {
    return refused(Message::PngFileTooLarge, {std::to_string(kMaxPngFileBytes / (1024 * 1024))});
  }
  return decodePicturePixels(bytes->data(), bytes->size(), limits);
}

}  // namespace quillet
