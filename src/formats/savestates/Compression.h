#pragma once
// The zlib and gzip streams of save states, through zlib.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quillet {

// The most a compressed state may expand to: far above any console's state, low enough that
// a forged stream cannot take the memory.
constexpr std::size_t kMaxStateBytes = 64u << 20;

// A zlib stream inflated; nothing when it is corrupt, ends early or gives more than `cap`
// bytes. `consumed`, when given, is set to the compressed bytes the stream took.
std::optional<std::vector<std::uint8_t>> inflateZlib(std::span<const std::uint8_t> in,
                                                     std::size_t cap,
                                                     std::size_t* consumed = nullptr);
// The same for a gzip file.
std::optional<std::vector<std::uint8_t>> gunzip(std::span<const std::uint8_t> in, std::size_t cap);

std::vector<std::uint8_t> deflateZlib(std::span<const std::uint8_t> in);
std::vector<std::uint8_t> gzipBytes(std::span<const std::uint8_t> in);

inline bool isGzip(std::span<const std::uint8_t> b) {
  return b.size() >= 2 && b[0] == 0x1F && b[1] == 0x8B;
}

}  // namespace quillet
