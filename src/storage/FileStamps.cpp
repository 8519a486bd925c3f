/*
 * Records a regular file's identity, size, times and content hash in a FileStamp, and later
 * decides from it whether the file on disk still holds those bytes. diskStateOf compares the cheap
 * status fields first and reads the file only where they leave doubt. A hash taken from memory,
 * from pieces or from disk must come out equal for the same bytes, so all three ways use the
 * unseeded 64-bit XXH3.
 */
#include "storage/FileStamps.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <xxhash.h>
#if defined(__x86_64__)
// The library's own choice of the widest vector unit the processor has (SSE2 to AVX-512): the
// same hash values at up to four times the speed of the plain build.
#include <xxh_x86dispatch.h>
#endif

#include "storage/Descriptor.h"
#include "storage/FileIO.h"

namespace quillet {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
// Filesystem clocks tick coarsely (and network filesystems keep their own): a change within
// this long of a stamp may not show in the times.
constexpr std::int64_t kRecentNs = 2'000'000'000;

// The multiplication wraps modulo 2^64, which FNV relies on. With size 0 the hash passed in comes
// back unchanged, so empty content hashes to kFnvOffset.
std::uint64_t hashOn(std::uint64_t hash, const std::uint8_t* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
  return hash;
}

// The seconds are widened before the multiplication, so a narrower time_t cannot overflow: 2 s and
// 5 ns give 2000000005.
std::int64_t nanoseconds(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The change time is compared too, because a program can set the modification time back after a
// write, but doing so moves the change time.
bool sameStatus(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         nanoseconds(a.st_mtim) == nanoseconds(b.st_mtim) &&
         nanoseconds(a.st_ctim) == nanoseconds(b.st_ctim);
}

struct HashStateFree {
  void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};

// The stamp hash of the whole regular file `path` (the same as stampHash of its bytes), or
// false when it cannot be read.
bool hashOfFile(const std::string& path, std::uint64_t& hash) {
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer. The type is then checked
  // on the descriptor, so the file tested is the very one read, even if the path is pointed
  // elsewhere meanwhile.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const std::unique_ptr<XXH3_state_t, HashStateFree> state(XXH3_createState());
  if (!state || XXH3_64bits_reset(state.get()) != XXH_OK) return false;
  std::vector<std::uint8_t> chunk(1 << 20);
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
    if (n < 0) {
      // A signal arrived before any byte was read; the hash state still matches the file position,
      // so the read is simply repeated.
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    XXH3_64bits_update(state.get(), chunk.data(), static_cast<std::size_t>(n));
  }
  hash = XXH3_64bits_digest(state.get());
  return true;
}

}  // namespace

std::uint64_t contentHash(const void* bytes, std::size_t size) {
  return hashOn(kFnvOffset, static_cast<const std::uint8_t*>(bytes), size);
}

std::uint64_t stampHash(const void* bytes, std::size_t size) {
  return XXH3_64bits(bytes, size);
}

FileStamp stampOf(const std::string& path, const struct stat& now, const struct stat& before,
                  const void* bytes, std::size_t size) {
  FileStamp stamp;
  stamp.known = true;
  stamp.path = path;
  stamp.device = now.st_dev;
  stamp.inode = now.st_ino;
  stamp.size = static_cast<std::uint64_t>(now.st_size);
  stamp.modifiedNs = nanoseconds(now.st_mtim);
  stamp.changedNs = nanoseconds(now.st_ctim);
  struct timespec clock {};
  ::clock_gettime(CLOCK_REALTIME, &clock);
  const std::int64_t latest = std::max(stamp.modifiedNs, stamp.changedNs);
  // A file changed at 10.0 s and stamped at 11.5 s is 1.5 s old and counts as recent; stamped at
  // 12.0 s it does not. A time ahead of the clock gives a negative age and counts as recent too.
  stamp.recent = !sameStatus(now, before) || nanoseconds(clock) - latest < kRecentNs;
  stamp.hash = stampHash(bytes, size);
  return stamp;
}

FileStamp stampOfWritten(const std::string& path, const void* bytes, std::size_t size) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  // With the same status passed twice, only the file's age decides whether the stamp is recent.
  return stampOf(path, st, st, bytes, size);
}

FileStamp stampOfWrittenParts(const std::string& path, const std::vector<BytePart>& parts) {
  const std::unique_ptr<XXH3_state_t, HashStateFree> state(XXH3_createState());
  if (!state || XXH3_64bits_reset(state.get()) != XXH_OK) return {};
  for (const BytePart& part : parts) XXH3_64bits_update(state.get(), part.data, part.size);
  // The hash of zero bytes made here is only a filler, replaced below by that of the pieces. The
  // size is right already, since it comes from the file's status and not from the argument.
  FileStamp stamp = stampOfWritten(path, nullptr, 0);
  if (stamp.known) stamp.hash = XXH3_64bits_digest(state.get());
  return stamp;
}

DiskState diskStateOf(const FileStamp& stamp) {
  if (!stamp.known) return DiskState::Unchanged;
  struct stat st {};
  if (::stat(stamp.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return DiskState::Gone;
  // Another size proves other bytes, so this is settled without reading, however recent the stamp
  // is.
  if (static_cast<std::uint64_t>(st.st_size) != stamp.size) return DiskState::Changed;
  const bool sameTimes = st.st_dev == stamp.device && st.st_ino == stamp.inode &&
                         nanoseconds(st.st_mtim) == stamp.modifiedNs &&
                         nanoseconds(st.st_ctim) == stamp.changedNs;
  if (sameTimes && !stamp.recent) return DiskState::Unchanged;
  std::uint64_t hash = 0;
  // Unreadable (a write-only file): only what the status tells.
  if (!hashOfFile(stamp.path, hash)) return sameTimes ? DiskState::Unchanged : DiskState::Changed;
  // A file touched or rewritten with equal bytes ends here as Unchanged. The stamp itself is not
  // refreshed, so a recent one has the file read again on every call.
  return hash == stamp.hash ? DiskState::Unchanged : DiskState::Changed;
}

bool savesOverStampedFile(const std::string& target, const FileStamp& stamp) {
  if (!stamp.known) return false;
  if (target == stamp.path || sameFile(target, stamp.path)) return true;
  struct stat st {};
  // Catches a stamped file that has since been moved to the target's name, when the stamped path
  // no longer leads to it.
  return ::stat(target.c_str(), &st) == 0 && st.st_dev == stamp.device && st.st_ino == stamp.inode;
}

}  // namespace quillet
