/*
 * Inflates and deflates zlib and gzip streams held whole in memory. One routine serves each
 * direction, and the public functions pick the wrapper through windowBits. Reading grows its
 * output by chunks up to the caller's limit, while writing makes a single call into a buffer sized
 * beforehand.
 */
#include "formats/savestates/Compression.h"

#include <zlib.h>

namespace quillet {

namespace {

// windowBits 15 reads zlib, 31 gzip.
std::optional<std::vector<std::uint8_t>> inflateStream(std::span<const std::uint8_t> in,
                                                       std::size_t cap, int windowBits,
                                                       std::size_t* consumed) {
  z_stream z{};
  if (inflateInit2(&z, windowBits) != Z_OK) return std::nullopt;
  std::vector<std::uint8_t> out;
  std::uint8_t chunk[65536];
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    const std::size_t got = sizeof chunk - z.avail_out;
    // Tested before the chunk is appended, so the output never passes `cap`; exactly `cap` bytes
    // are still accepted.
    if (out.size() + got > cap) {
      // Replaces a possible Z_STREAM_END from this same chunk, which would otherwise pass as
      // success. Leaving by break still reaches inflateEnd.
      rc = Z_MEM_ERROR;
      break;
    }
    out.insert(out.end(), chunk, chunk + got);
    // No progress with input left means the stream wants bytes the span does not hold.
    if (rc == Z_OK && got == 0 && z.avail_in == 0) {
      rc = Z_BUF_ERROR;
      break;
    }
  }
  // Bytes after the stream's end stay in avail_in: of 100 given with 30 left over, the stream took
  // 70.
  const std::size_t used = in.size() - z.avail_in;
  inflateEnd(&z);
  if (rc != Z_STREAM_END) return std::nullopt;
  if (consumed != nullptr) *consumed = used;
  return out;
}

std::vector<std::uint8_t> deflateStream(std::span<const std::uint8_t> in, int windowBits) {
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // deflateBound is the worst case for these settings, so one Z_FINISH call can write the whole
  // stream.
  std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(in.size())) + 64);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> inflateZlib(std::span<const std::uint8_t> in,
                                                     std::size_t cap, std::size_t* consumed) {
  return inflateStream(in, cap, 15, consumed);
}

std::optional<std::vector<std::uint8_t>> gunzip(std::span<const std::uint8_t> in, std::size_t cap) {
  return inflateStream(in, cap, 31, nullptr);
}

std::vector<std::uint8_t> deflateZlib(std::span<const std::uint8_t> in) {
  return deflateStream(in, 15);
}

std::vector<std::uint8_t> gzipBytes(std::span<const std::uint8_t> in) {
  return deflateStream(in, 31);
}

}  // namespace quillet
