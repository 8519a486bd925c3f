#pragma once
// The upper halves of the single-byte Windows code pages: the lower half is ASCII in each.
#include <cstddef>

namespace quillet::rtf {

struct SingleByteTable {
  int codePage;
  char16_t high[128];  // the code points of bytes 0x80-0xFF
};

inline constexpr std::size_t kSingleByteTableCount = 10;
// 874 (Thai) and 1250-1258, in that order.
extern const SingleByteTable kSingleByteTables[kSingleByteTableCount];

}  // namespace quillet::rtf
