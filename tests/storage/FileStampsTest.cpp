#include "storage/FileStamps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

#include "storage/FileIO.h"
#include "support/TempDir.h"

namespace quillet {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::vector<std::uint8_t> filled(std::size_t n, std::uint8_t value) {
  return std::vector<std::uint8_t>(n, value);
}

FileStamp stampRead(const std::string& path) {
  const FileRead read = readWholeFile(path, 1u << 20);
  EXPECT_EQ(read.status, ReadStatus::Ok) << path;
  return read.stamp;
}

// What another program did to the file after it was read, and what the stamp tells of it.
struct DiskCase {
  const char* what;
  std::function<void(const std::string& path)> change;
  DiskState state;
};

void setTimes(const std::string& path, const struct stat& st) {
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

const DiskCase kDiskCases[] = {
    {"nothing", [](const std::string&) {}, DiskState::Unchanged},
    {"wrote the same bytes again",
     [](const std::string& p) { test::writeFile(p, filled(4096, 7)); }, DiskState::Unchanged},
    {"changed one byte, the length kept",
     [](const std::string& p) {
       std::vector<std::uint8_t> bytes = filled(4096, 7);
       bytes[1000] = 8;
       test::writeFile(p, bytes);
     },
     DiskState::Changed},
    {"changed one byte and set the modification time back",
     [](const std::string& p) {
       struct stat st {};
       ::stat(p.c_str(), &st);
       std::vector<std::uint8_t> bytes = filled(4096, 7);
       bytes[4095] = 0;
       test::writeFile(p, bytes);
       setTimes(p, st);
     },
     DiskState::Changed},
    {"put another file of the same length in its place",
     [](const std::string& p) {
       test::writeFile(p + ".new", filled(4096, 9));
       fs::rename(p + ".new", p);
     },
     DiskState::Changed},
    {"put a file of the same bytes in its place",
     [](const std::string& p) {
       test::writeFile(p + ".new", filled(4096, 7));
       fs::rename(p + ".new", p);
     },
     DiskState::Unchanged},
    {"made it longer", [](const std::string& p) { test::writeFile(p, filled(4097, 7)); },
     DiskState::Changed},
    {"removed it", [](const std::string& p) { fs::remove(p); }, DiskState::Gone},
    {"put a folder in its place",
     [](const std::string& p) {
       fs::remove(p);
       fs::create_directory(p);
     },
     DiskState::Gone},
};

TEST(FileStamps, TellWhetherTheFileStillHoldsTheBytesRead) {
  for (const DiskCase& c : kDiskCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.write("tiles.dat", filled(4096, 7));
    const FileStamp stamp = stampRead(path);
    c.change(path);
    EXPECT_EQ(diskStateOf(stamp), c.state);
  }
  EXPECT_EQ(diskStateOf(FileStamp{}), DiskState::Unchanged) << "nothing was read";
}

// A file longer than the hash's reads of the file on disk: its hash there is the one of the
// whole of the bytes read, and a change at any place shows.
TEST(FileStamps, TellAChangeAnywhereInALargeFile) {
  std::vector<std::uint8_t> bytes((3u << 20) + 17);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(i * 131 + (i >> 9));
  const struct {
    const char* what;
    std::size_t at;  // the byte changed, or the length for none
    DiskState state;
  } cases[] = {{"wrote the same bytes again", bytes.size(), DiskState::Unchanged},
               {"changed the first byte", 0, DiskState::Changed},
               {"changed the last byte of the first MiB", (1u << 20) - 1, DiskState::Changed},
               {"changed the first byte of the second MiB", 1u << 20, DiskState::Changed},
               {"changed the last byte", bytes.size() - 1, DiskState::Changed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.write("game.sfc", bytes);
    const FileRead read = readWholeFile(path, 4u << 20);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    std::vector<std::uint8_t> now = bytes;
    if (c.at < now.size()) now[c.at] ^= 0x40;
    test::writeFile(path, now);
    EXPECT_EQ(diskStateOf(read.stamp), c.state);
  }
}

// The filesystem's clock ticks coarsely: other bytes of the same length written within the
// tick of a read leave the size, inode and times the read saw. Here the read's status is the one
// after such a rewrite, as when both fall within one tick: the rewrite is still seen.
TEST(FileStamps, OtherBytesOfTheSameLengthWrittenWithinTheClocksTickAreSeen) {
  TempDir dir;
  const std::vector<std::uint8_t> read = filled(4096, 7);
  const std::string path = dir.write("tiles.dat", read);
  test::writeFile(path, filled(4096, 8));
  struct stat now {};
  ASSERT_EQ(::stat(path.c_str(), &now), 0);
  const FileStamp stamp = stampOf(path, now, now, read.data(), read.size());
  EXPECT_EQ(diskStateOf(stamp), DiskState::Changed);
  EXPECT_EQ(diskStateOf(stampOf(path, now, now, filled(4096, 8).data(), 4096)),
            DiskState::Unchanged);
}

TEST(FileStamps, AStampOfWhatWasWrittenTellsTheWrittenBytes) {
  TempDir dir;
  const std::string path = dir.file("t.map");
  const auto bytes = filled(100, 3);
  ASSERT_TRUE(writeFileReplacing(path, bytes.data(), bytes.size()));
  const FileStamp stamp = stampOfWritten(path, bytes.data(), bytes.size());
  EXPECT_EQ(diskStateOf(stamp), DiskState::Unchanged);
  test::writeFile(path, filled(100, 4));
  EXPECT_EQ(diskStateOf(stamp), DiskState::Changed);
}

// The same file by any spelling, link or hard link; also once something else replaced it.
TEST(FileStamps, ASaveOverTheStampedFileIsToldByFileNotByName) {
  TempDir dir;
  fs::create_directory(dir.file("sub"));
  const std::string path = dir.write("t.dat", filled(64, 1));
  dir.write("other.dat", filled(64, 1));
  fs::create_symlink("t.dat", dir.file("link.dat"));
  fs::create_hard_link(path, dir.file("hard.dat"));
  const FileStamp stamp = stampRead(path);
  const std::pair<std::string, bool> targets[] = {
      {path, true},
      {dir.path() + "/./t.dat", true},
      {dir.path() + "/sub/../t.dat", true},
      {dir.path() + "//t.dat", true},
      {dir.file("link.dat"), true},
      {dir.file("hard.dat"), true},
      {dir.file("other.dat"), false},
      {dir.file("missing.dat"), false},
  };
  for (const auto& [target, same] : targets) {
    EXPECT_EQ(savesOverStampedFile(target, stamp), same) << target;
  }
  EXPECT_TRUE(sameFile(dir.file("link.dat"), dir.path() + "/sub/../t.dat"));
  EXPECT_FALSE(sameFile(dir.file("missing.dat"), dir.file("other.dat")));
  EXPECT_FALSE(sameFile("", ""));

  // Replaced by rename: a new file at the stamped path, reached through the link.
  test::writeFile(dir.file("new.dat"), filled(64, 2));
  fs::rename(dir.file("new.dat"), path);
  EXPECT_TRUE(savesOverStampedFile(dir.file("link.dat"), stamp));
  EXPECT_EQ(diskStateOf(stamp), DiskState::Changed);
  EXPECT_FALSE(savesOverStampedFile(path, FileStamp{})) << "nothing was read";
}

}  // namespace
}  // namespace quillet
