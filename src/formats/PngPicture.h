#pragma once
// A PNG file read as a screen picture for the conversion into tiles: its size checked against
// the map's limits before any pixel is decoded, then every pixel reduced to Color16. Each
// refusal is one catalogue text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Types.h"
#include "engine/PictureConversion.h"

namespace quillet {

// Files larger than this are refused unread: far above any PNG of the sizes the imports take.
constexpr std::size_t kMaxPngFileBytes = 64 * 1024 * 1024;

// An 8-bit or 16-bit channel colour as Color16, keeping the top 5, 6 and 5 bits of red, green
// and blue of its 16-bit channels (v * 257 for an 8-bit v): the inverse of expandRgb565
// (PixelOps.h), so reduce(expand(c)) == c for every c.
Color16 reduceChannelsToColor16(std::uint16_t red, std::uint16_t green, std::uint16_t blue);

// Every pixel as Color16. Fully transparent pixels take the top-left pixel's colour (black when
// that one is transparent too), so they come out as colour 0; a partly transparent pixel is
// refused. Width and height are multiples of 8 and within `limits` (columns, rows and cells of
// 8 x 8 pixels).
struct PicturePixels {
  std::string error;  // empty on success
  int width = 0;
  int height = 0;
  std::vector<Color16> pixels;  // width * height, row-major
  bool ok() const { return error.empty(); }
};
PicturePixels decodePicturePixels(const std::uint8_t* bytes, std::size_t size,
                                  const MapLimits& limits);
PicturePixels readPicturePixels(const std::string& path, const MapLimits& limits);

}  // namespace quillet
