#pragma once
// The changed parts of one buffer as chunks of `chunkSize` elements, each with its contents
// before and after a step. Steps store only these, never whole copies of a buffer, and write
// them back only where they fit the buffer as it is now.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace quillet {

template <class T>
class ChunkChanges {
 public:
  explicit ChunkChanges(int chunkSize = 1) : chunkSize_(chunkSize) {}

  // The chunks in which `after` differs from `before`, both `count` elements long; the last
  // chunk may be shorter than chunkSize.
  static ChunkChanges diff(const T* before, const T* after, std::size_t count, int chunkSize) {
    ChunkChanges c(chunkSize);
    for (std::size_t at = 0; at < count; at += chunkSize) {
      const std::size_t n = std::min<std::size_t>(chunkSize, count - at);
      if (!std::equal(before + at, before + at + n, after + at)) {
        c.note(static_cast<std::int32_t>(at / chunkSize), before + at, after + at, n);
      }
    }
    return c;
  }

  // Chunk `index` went from `before` to `after` (n elements). A chunk noted before keeps its
  // first contents before, so a series of changes becomes one change.
  void note(std::int32_t index, const T* before, const T* after, std::size_t n) {
    auto [it, inserted] = chunks_.try_emplace(index);
    Chunk& chunk = it->second;
    if (inserted) chunk.before.assign(before, before + n);
    chunk.after.assign(after, after + n);
  }

  // Takes in the changes of a later step on the same buffer.
  void absorb(const ChunkChanges& later) {
    for (const auto& [index, chunk] : later.chunks_) {
      note(index, chunk.before.data(), chunk.after.data(), chunk.after.size());
    }
  }

  // True when every chunk ends as it began.
  bool changesNothing() const {
    return std::all_of(chunks_.begin(), chunks_.end(),
                       [](const auto& c) { return c.second.before == c.second.after; });
  }

  // Calls f(index, contents) for every chunk, with its contents after (or before) the step.
  template <class F>
  void forEach(bool after, F f) const {
    for (const auto& [index, chunk] : chunks_) f(index, after ? chunk.after : chunk.before);
  }

  // Writes the contents after (or before) the step into `data` of `size` elements; a chunk
  // that would not fit is skipped.
  void apply(T* data, std::size_t size, bool after) const {
    for (const auto& [index, chunk] : chunks_) {
      const std::vector<T>& v = after ? chunk.after : chunk.before;
      const std::size_t at = static_cast<std::size_t>(index) * chunkSize_;
      if (at > size || v.size() > size - at) continue;
      std::copy(v.begin(), v.end(), data + at);
    }
  }

 private:
  struct Chunk {
    std::vector<T> before;
    std::vector<T> after;
  };
  int chunkSize_;
  std::map<std::int32_t, Chunk> chunks_;
};

}  // namespace quillet
