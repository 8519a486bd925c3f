// The PNG files written are read back by libspng, which checks every chunk's CRC and the zlib
// stream's checksum: the pixels, the colour table and the header must come back as given.
#include "formats/PngWriter.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace quillet {
namespace {

// Starts out as a failure: `ok` turns true only after every decoding step has passed. The other
// fields may be partly filled when it is false, so tests check it first.
struct Decoded {
  bool ok = false;
  spng_ihdr ihdr{};
  std::vector<std::uint8_t> pixels;  // RGB8, or the raw 8-bit indices of an indexed file
  std::vector<Rgb888> table;
};

Decoded decode(const std::vector<std::uint8_t>& png) {
  Decoded d;
  // The smart pointer frees the context on each early return below.
  std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
  if (!ctx || spng_set_png_buffer(ctx.get(), png.data(), png.size()) != 0 ||
      spng_get_ihdr(ctx.get(), &d.ihdr) != 0) {
    return d;
  }
  // SPNG_FMT_PNG hands out the samples as the file stores them, so an indexed picture gives its
  // indices. RGB8 would look them up in the table and hide a wrong index.
  const int format = d.ihdr.color_type == SPNG_COLOR_TYPE_INDEXED ? SPNG_FMT_PNG : SPNG_FMT_RGB8;
  std::size_t size = 0;
  if (spng_decoded_image_size(ctx.get(), format, &size) != 0) return d;
  d.pixels.resize(size);
  // Decoding the image does not read what follows it. spng_decode_chunks goes on to the end of the
  // file, so the chunks after the pixels are checked as well.
  if (spng_decode_image(ctx.get(), d.pixels.data(), size, format, 0) != 0 ||
      spng_decode_chunks(ctx.get()) != 0) {
    return d;
  }
  spng_plte plte{};
  // A file without a colour table makes this call fail, which is normal for true colour. The table
  // then stays empty and the decoding still counts as good.
  if (spng_get_plte(ctx.get(), &plte) == 0) {
    for (std::uint32_t i = 0; i < plte.n_entries; ++i) {
      d.table.push_back({plte.entries[i].red, plte.entries[i].green, plte.entries[i].blue});
    }
  }
  d.ok = true;
  return d;
}

// Pictures that take every filter: noise, repeated rows (2:1 drawing), smooth gradients, flat
// areas, and the smallest sizes.
struct RgbCase {
  const char* what;
  int width, height;
  // Gives one channel of one pixel, 0 to 2 for red, green and blue. It must depend on its
  // arguments alone so that a failure can be repeated.
  std::function<std::uint8_t(int x, int y, int channel)> value;
};

const RgbCase kRgbCases[] = {
    {"one pixel", 1, 1, [](int, int, int c) { return static_cast<std::uint8_t>(40 * c + 7); }},
    {"noise", 37, 11,
     [](int x, int y, int c) {
       // A new generator seeded from the position makes the noise the same on every run, whatever
       // order the pixels are asked in.
       return static_cast<std::uint8_t>(std::minstd_rand(x * 977 + y * 31 + c)());
     }},
    {"rows in pairs", 16, 10,
     [](int x, int y, int c) { return static_cast<std::uint8_t>((x * 13 + (y / 2) * 29) ^ c); }},
    {"gradients", 64, 48,
     [](int x, int y, int c) {
       // The largest values are 63 * 4 = 252, 47 * 5 = 235 and 63 + 47 = 110, so no channel wraps
       // and the slopes have no jumps.
       return static_cast<std::uint8_t>(c == 0 ? x * 4 : c == 1 ? y * 5 : x + y);
     }},
    {"flat", 256, 3, [](int, int, int) { return std::uint8_t{200}; }},
};

TEST(PngWriter, TrueColourPicturesReadBackAsWritten) {
  for (const RgbCase& c : kRgbCases) {
    SCOPED_TRACE(c.what);
    // The layout the encoder takes: rows from the top, three bytes per pixel, no padding between
    // rows.
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        for (int k = 0; k < 3; ++k) rgb.push_back(c.value(x, y, k));
      }
    }
    const Decoded d = decode(encodeRgbPng(c.width, c.height, rgb.data()));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.ihdr.width, static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(d.ihdr.height, static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(d.ihdr.color_type, SPNG_COLOR_TYPE_TRUECOLOR);
    EXPECT_EQ(d.ihdr.bit_depth, 8);
    EXPECT_EQ(d.pixels, rgb);
  }
}

TEST(PngWriter, IndexedPicturesKeepTheirIndicesAndTable) {
  // The bit depth must be 8 even for 1, 2 or 16 colours, where PNG would allow fewer bits per
  // index.
  for (const int colours : {1, 2, 16, 256}) {
    SCOPED_TRACE(colours);
    std::vector<Rgb888> table(static_cast<std::size_t>(colours));
    for (int i = 0; i < colours; ++i) {
      table[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                  static_cast<std::uint8_t>(i * 7)};
    }
    // These 189 pixels cannot use all 256 indices of the largest table. It must still come back
    // whole, so unused colours may not be left out.
    const int width = 21, height = 9;
    std::vector<std::uint8_t> indices;
    for (int i = 0; i < width * height; ++i)
      indices.push_back(static_cast<std::uint8_t>((i * 37) % colours));
    const Decoded d =
        decode(encodeIndexedPng(width, height, indices.data(), table.data(), colours));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.ihdr.color_type, SPNG_COLOR_TYPE_INDEXED);
    EXPECT_EQ(d.ihdr.bit_depth, 8);
    EXPECT_EQ(d.pixels, indices);
    // Vector equality includes the length: a table of 2 colours must not be filled up to 256.
    EXPECT_EQ(d.table, table);
  }
}

// A refusal is an empty byte vector, so callers have to test for that before they save the result.
// A missing table is refused even when the count says it has a colour.
TEST(PngWriter, RefusesPicturesOfNoPixelsAndTablesOfNoColours) {
  const std::uint8_t pixel[3] = {1, 2, 3};
  const Rgb888 colour{1, 2, 3};
  EXPECT_TRUE(encodeRgbPng(0, 4, pixel).empty());
  EXPECT_TRUE(encodeRgbPng(4, 0, pixel).empty());
  EXPECT_TRUE(encodeIndexedPng(1, 1, pixel, &colour, 0).empty());
  EXPECT_TRUE(encodeIndexedPng(1, 1, pixel, nullptr, 1).empty());
}

}  // namespace
}  // namespace quillet
