/*
 * Checks that typed file offsets parse to 64-bit numbers or to nothing, and that the text printed
 * for an offset can be parsed back to the same number.
 */
#include "formats/OffsetText.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(ParseFileOffset, HexadecimalAfterDollarOrZeroXDecimalOtherwise) {
  const struct {
    const char* text;
    // An empty optional means refused text, which keeps it apart from a valid offset of 0.
    std::optional<std::uint64_t> value;
  } cases[] = {
      {"0", 0},
      {"4096", 4096},
      {"$1A000", 0x1A000},
      {"$1a000", 0x1A000},
      {"0x1A000", 0x1A000},
      {"0X00ff", 0xFF},
      {"  $10\t", 0x10},
      {"18446744073709551615", UINT64_MAX},
      {"$FFFFFFFFFFFFFFFF", UINT64_MAX},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"-1", std::nullopt},
      {"+5", std::nullopt},
      {"$-1", std::nullopt},
      {"12ab", std::nullopt},  // hexadecimal digits without a prefix
      {"$1G", std::nullopt},
      {"1 2", std::nullopt},
      {"1.5", std::nullopt},
      {"$$1", std::nullopt},
      {"0x0x1", std::nullopt},
      {"18446744073709551616", std::nullopt},  // one past 64 bits
      {"$10000000000000000", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseFileOffset(c.text), c.value) << '"' << c.text << '"';
  }
}

// Six digits is a minimum, not a limit: 0x1A000 is padded to $01A000, while 0x3FFFFFF keeps all
// seven digits.
TEST(OffsetText, DollarAndAtLeastSixUpperCaseDigits) {
  EXPECT_EQ(offsetText(0), "$000000");
  EXPECT_EQ(offsetText(0x1A000), "$01A000");
  EXPECT_EQ(offsetText(0x3FFFFFF), "$3FFFFFF");
  EXPECT_EQ(parseFileOffset(offsetText(0xABCDEF)), 0xABCDEFu);
}

}  // namespace
}  // namespace quillet
