#pragma once
// What every decompressor returns: the bytes it produced, how many bytes of the stream it read,
// and why it stopped when it refused the stream.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillet::codecs {

// No stream may give more than this, whatever its format allows.
constexpr std::size_t kMaxDecompressed = std::size_t{1} << 20;

enum class DecodeError {
  None,
  Truncated,             // the input ends inside a command or before the end code
  ReferenceBeforeStart,  // a copy reads before the first byte this stream produced
  ReferenceNotWritten,   // a copy reads a byte the stream has not produced yet
  TooLarge,              // the output would pass the format's limit (at most kMaxDecompressed)
  RunBeforeData,         // a repeat of the last byte before any byte was written
  BadHeader              // the stream does not start as its format says
};

struct Decompressed {
  std::vector<std::uint8_t> bytes;
  std::size_t used = 0;  // bytes of the input read, end code and header included
  DecodeError error = DecodeError::None;

  bool ok() const { return error == DecodeError::None; }
};

// A decompressor's refusal: nothing produced, the input read up to where it stopped.
inline Decompressed refused(DecodeError error, std::size_t used) {
  Decompressed result;
  result.used = used;
  result.error = error;
  return result;
}

}  // namespace quillet::codecs
