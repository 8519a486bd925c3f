#pragma once
// The command streams that LC_LZ1, LC_LZ2, LC_LZ3, LC_LZ5 and HAL share: each command starts
// with a header byte h (FF ends the stream; h >> 5 is the command and h & 1F the length less one,
// or, where h >> 5 is 7, the long form 111CCCLL LLLLLLLL with a 10-bit length). The formats
// differ in what each command number does, which a table of eight commands says; one decoder,
// one optimal compressor and one step of the scan read that table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/codecs/Decompressed.h"
#include "engine/codecs/LongestMatches.h"

namespace quillet::codecs {

enum class LzOp : std::uint8_t {
  Direct,          // n bytes copied as they are
  ByteFill,        // b, n times
  WordFill,        // a b a b ..., n bytes
  WordPairFill,    // a b, n times (2n bytes)
  IncreasingFill,  // b, b+1, ... (mod 256), n bytes
  ZeroFill,        // n bytes of 00, no payload
  Copy             // n bytes read from the output already written
};

enum class LzAddress : std::uint8_t {
  AbsoluteLittle,    // 2 bytes, low first, counted from the output's start
  AbsoluteBig,       // 2 bytes, high first
  BackByte,          // 1 byte d: the source is d bytes back (1-255)
  NearOrAbsoluteBig  // 1 byte 1xxxxxxx: x + 1 bytes back; or 2 bytes 0xxxxxxx xxxxxxxx absolute
};

struct LzCommand {
  LzOp op = LzOp::Copy;
  CopyKind kind = CopyKind::Forward;
  LzAddress address = LzAddress::AbsoluteBig;
  std::uint32_t maxCount = 1024;  // the most the header's length gives
  bool written = true;            // false: read as the games read it, never written
};

struct LzFormat {
  // By command number: 0-6 in either form, 7 in the long form only (h = FC-FE).
  std::array<LzCommand, 8> commands;
  std::size_t maxOutput = 0;
};

// One command as read at some position of a stream, before it runs.
struct LzStep {
  enum Status : std::uint8_t { Command, End, Truncated, BadReference };
  Status status = Command;
  std::uint8_t command = 0;
  bool relative = false;      // the source is `address` bytes back from the output's end
  std::size_t next = 0;       // where the next command starts
  std::size_t payload = 0;    // where this command's bytes start
  std::uint32_t length = 0;   // the bytes it outputs
  std::uint32_t address = 0;  // absolute source, or the distance back when relative
};

LzStep lzStep(const LzFormat& format, std::span<const std::uint8_t> input, std::size_t at);

// The least output this step needs written before it, so that its copy reads only bytes already
// there (0 for commands that read none; larger than any output for a copy that can never run).
std::size_t lzStepNeeds(const LzFormat& format, const LzStep& step);

Decompressed lzDecompress(const LzFormat& format, std::span<const std::uint8_t> input);

// The shortest stream of the format's commands that decompresses to `data` (FF included), or
// nothing when `data` is longer than the format's output may be.
std::optional<std::vector<std::uint8_t>> lzCompress(const LzFormat& format,
                                                    std::span<const std::uint8_t> data);

}  // namespace quillet::codecs
