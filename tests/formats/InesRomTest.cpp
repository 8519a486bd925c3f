/*
 * Builds 16-byte iNES headers and checks the layout that readInesLayout derives from one together
 * with a file length. No ROM data is needed: the length alone decides what counts as cut short.
 * The tests cover where CHR data starts, which inputs are no ROM at all, and which parts are
 * listed as boundaries.
 */
#include "formats/InesRom.h"

#include <gtest/gtest.h>

#include <array>

namespace quillet {
namespace {

// Sizes are in banks: 16384 bytes for PRG, 8192 for CHR. Byte 7 set to 0x08 marks NES 2.0, where
// byte 9 adds upper size bits, the low nibble for PRG and the high one for CHR.
std::array<std::uint8_t, 16> header(int prg, int chr, bool trainer, std::uint8_t byte7 = 0,
                                    std::uint8_t byte9 = 0) {
  std::array<std::uint8_t, 16> h{'N', 'E', 'S', 0x1A};
  h[4] = static_cast<std::uint8_t>(prg);
  h[5] = static_cast<std::uint8_t>(chr);
  h[6] = trainer ? 0x04 : 0x00;
  h[7] = byte7;
  h[9] = byte9;
  return h;
}

// The window starts at the CHR data only if the file holds all of it, and is 0 for CHR RAM or a
// cut file. With a trainer, CHR starts at 16 + 512 + 16384 = 16912 and ends at 25104, past a
// length of 24792, hence truncated.
TEST(ReadInesLayout, FindsTheChrDataTheHeaderNames) {
  const struct {
    const char* what;
    std::array<std::uint8_t, 16> head;
    std::uint64_t length;
    std::uint64_t chrOffset, chrBytes;
    bool chrRam, truncated;
    std::uint64_t windowStart;
  } cases[] = {
      {"1 PRG, 1 CHR", header(1, 1, false), 16 + 16384 + 8192, 16400, 8192, false, false, 16400},
      {"2 PRG, 2 CHR, trainer", header(2, 2, true), 16 + 512 + 32768 + 16384, 33296, 16384, false,
       false, 33296},
      {"longer than it claims", header(1, 1, false), 40000, 16400, 8192, false, false, 16400},
      {"CHR RAM", header(2, 0, false), 16 + 32768, 32784, 0, true, false, 0},
      {"CHR cut short", header(2, 1, false), 16 + 32768 + 8191, 32784, 8192, false, true, 0},
      {"PRG cut short", header(8, 1, false), 1000, 16 + 8 * 16384, 8192, false, true, 0},
      {"trainer counted", header(1, 1, true), 16 + 16384 + 8192, 16912, 8192, false, true, 0},
      {"NES 2.0 upper bits", header(0, 2, false, 0x08, 0x01), 16 + 256 * 16384 + 16384,
       16 + 256 * 16384, 16384, false, false, 16 + 256 * 16384},
      // Exponent form: PRG 2^14 * (2*1+1) = 49152 bytes; CHR 2^13 * 1.
      {"NES 2.0 exponent", header((14 << 2) | 1, (13 << 2), false, 0x08, 0xFF), 16 + 49152 + 8192,
       16 + 49152, 8192, false, false, 16 + 49152},
      {"NES 2.0 vast claim", header(0xFF, 0xFF, false, 0x08, 0xEE), 1 << 20, 0, 0, false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const InesLayout layout = readInesLayout(c.head, c.length);
    ASSERT_TRUE(layout.ines);
    // An offset of 0 in the table leaves offset and size unchecked, as for the vast claim, whose
    // PRG alone is 0xEFF banks, far over 1 MiB.
    if (c.chrOffset != 0) {
      EXPECT_EQ(layout.chrOffset, c.chrOffset);
      EXPECT_EQ(layout.chrBytes, c.chrBytes);
    }
    EXPECT_EQ(layout.chrRam(), c.chrRam);
    EXPECT_EQ(layout.truncated(), c.truncated);
    EXPECT_EQ(layout.tileWindowStart(), c.windowStart);
  }
}

TEST(ReadInesLayout, TakesNoOtherFileForARom) {
  auto wrong = header(1, 1, false);
  wrong[3] = 0x1B;
  EXPECT_FALSE(readInesLayout(wrong, 1 << 20).ines);
  const auto good = header(1, 1, false);
  // Fifteen bytes are one short of a header, even though the signature is right and the stated
  // length is ample.
  EXPECT_FALSE(readInesLayout(std::span(good).first(15), 1 << 20).ines);
  EXPECT_FALSE(readInesLayout({}, 0).ines);
  const InesLayout none = readInesLayout(wrong, 1 << 20);
  EXPECT_EQ(none.tileWindowStart(), 0u);
  EXPECT_TRUE(none.boundaries.empty());
  EXPECT_FALSE(none.chrRam());
}

TEST(ReadInesLayout, ListsThePartsThatLieInTheFile) {
  using B = InesBoundary;
  // Each entry is a kind, an index within that kind and a file offset: PRG 0 at 16 + 512 = 528,
  // PRG 1 16384 further on.
  const std::vector<B> whole = {{B::Header, 0, 0},  {B::Trainer, 0, 16}, {B::Prg, 0, 528},
                                {B::Prg, 1, 16912}, {B::Chr, 0, 33296},  {B::Chr, 1, 41488}};
  EXPECT_EQ(readInesLayout(header(2, 2, true), 16 + 512 + 32768 + 16384).boundaries, whole);
  // Cut short in the second PRG bank: the banks past the end are not offered.
  const std::vector<B> cut = {
      {B::Header, 0, 0}, {B::Trainer, 0, 16}, {B::Prg, 0, 528}, {B::Prg, 1, 16912}};
  // PRG 1 starts at 16912, before 20000, so it is listed although its end is missing; CHR would
  // start at 33296.
  EXPECT_EQ(readInesLayout(header(2, 2, true), 20000).boundaries, cut);
  const std::vector<B> ram = {{B::Header, 0, 0}, {B::Prg, 0, 16}};
  EXPECT_EQ(readInesLayout(header(1, 0, false), 16 + 16384).boundaries, ram);
}

}  // namespace
}  // namespace quillet
