/*
 * Checks how files are read and replaced on disk, using real files in a temporary folder made
 * afresh for each test. Reads are limited by a cap and an offset, and must tell an empty file from
 * one that cannot be read. Writes must put the new content in place completely or leave the old
 * file as it was, with no stray file beside it. Cases that depend on permissions or process limits
 * run in a forked child, so that neither root's privileges nor the limits disturb the other tests.
 */
#include "files/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace quillet {
namespace {

namespace fs = std::filesystem;
using test::readAll;
using test::TempDir;

// Byte i holds start + i modulo 256, so a slice read from an offset can be recognised by its first
// value.
std::vector<std::uint8_t> counting(std::size_t n, std::uint8_t start = 0) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(start + i);
  return bytes;
}

// Lists the folder so that a test can prove no temporary file was left. Directory iteration has no
// fixed order, hence the sort.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `body` in a child process and returns what it returned. When the tests run as root,
// the child first drops to an unprivileged user, so that file permissions apply to it as they
// do to a user (root may write a read-only file). `folder` is opened up for that user.
bool inChild(const std::string& folder, const std::function<bool()>& body) {
  const bool root = ::geteuid() == 0;
  // The unprivileged user needs to enter the folder and create files in it. Otherwise a test would
  // fail on the folder rather than on the file it is about.
  if (root) fs::permissions(folder, fs::perms::all, fs::perm_options::add);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The group goes first, because after setuid the process no longer has the right to change it.
    // Exit code 2 is kept for a failed switch, apart from the 0 and 1 that carry the result of
    // body.
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal fails the test here, so it cannot pass for a body that returned
  // false. Expectations inside body would be lost with the child's memory, so body has to report
  // through its return value.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "child failed to start";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An offset at or past the end is no error and gives an empty result. With 100 bytes in the file,
// cap 10 at offset 95 gives the 5 bytes that remain.
TEST(ReadFileBytes, CapAndOffsetCutTheBytesRead) {
  TempDir dir;
  const std::string path = dir.write("data.bin", counting(100));
  struct Case {
    std::size_t cap, offset, expectedSize;
  } cases[] = {{1000, 0, 100}, {10, 0, 10}, {10, 95, 5}, {10, 100, 0}, {10, 500, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cap " << c.cap << " offset " << c.offset);
    const auto bytes = readFileBytes(path, c.cap, c.offset);
    ASSERT_TRUE(bytes.has_value());
    // The file's bytes count up from 0, so the expected slice starts with the value of its offset.
    // For offset 500 the cast wraps, which does not matter as no bytes are expected.
    EXPECT_EQ(*bytes, counting(c.expectedSize, static_cast<std::uint8_t>(c.offset)));
  }
}

TEST(ReadFileBytes, EmptyFileGivesNoBytesButSucceeds) {
  TempDir dir;
  const auto bytes = readFileBytes(dir.write("empty.map", {}), 12800);
  // The optional must hold an empty vector, since no value at all means that the read failed.
  ASSERT_TRUE(bytes.has_value());
  EXPECT_TRUE(bytes->empty());
}

TEST(ReadFileBytes, MissingFileFolderPipeOrDeviceGiveNothing) {
  TempDir dir;
  EXPECT_FALSE(readFileBytes(dir.file("missing.dat"), 100).has_value());
  EXPECT_FALSE(readFileBytes(dir.path(), 100).has_value());
  EXPECT_FALSE(readFileBytes("", 100).has_value());
  // A pipe nobody writes to would block a plain open for good.
  const std::string pipe = dir.file("pipe.dat");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(readFileBytes(pipe, 100).has_value());
  // An endless device has to be refused outright, even though the cap would bound the read.
  EXPECT_FALSE(readFileBytes("/dev/zero", 100).has_value());
}

TEST(ReadFileBytes, UnreadableFileGivesNothing) {
  TempDir dir;
  const std::string path = dir.write("locked.pal", counting(16));
  fs::permissions(path, fs::perms::none);
  // Root could read the file in spite of its mode, so the attempt is made in the child.
  EXPECT_TRUE(inChild(dir.path(), [&] { return !readFileBytes(path, 512).has_value(); }));
}

TEST(WriteFileReplacing, CreatesAndReplacesWithExactBytes) {
  TempDir dir;
  const std::string path = dir.file("out.map");
  const auto first = counting(300);
  ASSERT_TRUE(writeFileReplacing(path, first.data(), first.size()));
  EXPECT_EQ(readAll(path), first);

  // Seven bytes over 300 show that nothing of the longer old content remains behind the new.
  const auto shorter = counting(7, 50);
  ASSERT_TRUE(writeFileReplacing(path, shorter.data(), shorter.size()));
  EXPECT_EQ(readAll(path), shorter);

  // A null pointer is allowed when the size is 0, and the result is an empty file rather than a
  // missing one.
  ASSERT_TRUE(writeFileReplacing(path, nullptr, 0));
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"out.map"});
}

TEST(WriteFileReplacing, PathsWithSpacesAndNonAsciiWork) {
  TempDir dir;
  const std::string folder = dir.file("Mes fichiers à moi");
  fs::create_directory(folder);
  const std::string path = folder + "/carte été ☃ 1.map";
  const auto bytes = counting(40);
  ASSERT_TRUE(writeFileReplacing(path, bytes.data(), bytes.size()));
  const auto back = readFileBytes(path, 12800);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, bytes);
  EXPECT_EQ(fileNamePart(path), "carte été ☃ 1.map");
}

TEST(WriteFileReplacing, KeepsThePermissionsOfTheReplacedFile) {
  TempDir dir;
  const std::string path = dir.write("tiles.16b", counting(8));
  // Mode 0640 differs both from an owner-only 0600 and from the usual 0644, so a file that merely
  // got a default mode would be noticed.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const auto bytes = counting(16);
  ASSERT_TRUE(writeFileReplacing(path, bytes.data(), bytes.size()));
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(WriteFileReplacing, NewFileGetsTheUsualModeNotTheTemporaryOne) {
  TempDir dir;
  // The mask belongs to the whole process. It is fixed here so that 0666 becomes 0644 whatever the
  // environment, and restored before the first assertion that could leave the test.
  const mode_t mask = ::umask(022);
  const std::string path = dir.file("new.pal");
  const auto bytes = counting(4);
  const bool ok = writeFileReplacing(path, bytes.data(), bytes.size());
  ::umask(mask);
  ASSERT_TRUE(ok);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                fs::perms::group_read | fs::perms::others_read);
}

TEST(WriteFileReplacing, WritingThroughASymlinkReplacesItsTargetAndKeepsTheLink) {
  TempDir dir;
  const std::string target = dir.write("real.map", counting(10));
  const std::string link = dir.file("link.map");
  // The link's target is relative, so it has to be resolved from the link's own folder and not
  // from the working directory.
  fs::create_symlink("real.map", link);
  const auto bytes = counting(20, 9);
  ASSERT_TRUE(writeFileReplacing(link, bytes.data(), bytes.size()));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readAll(target), bytes);
}

TEST(WriteFileReplacing, ReadOnlyFileIsLeftUntouched) {
  TempDir dir;
  const auto old = counting(64);
  const std::string path = dir.write("locked.map", old);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto bytes = counting(10, 200);
  // The folder itself is writable, so a new file could be moved over the old one. The refusal has
  // to come from the mode of the file.
  EXPECT_FALSE(inChild(dir.path(), [&] { return writeFileReplacing(path, bytes.data(), 10); }));
  EXPECT_EQ(readAll(path), old);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"locked.map"});
}

TEST(WriteFileReplacing, MissingFolderOrAFolderAsTargetFails) {
  TempDir dir;
  const auto bytes = counting(10);
  EXPECT_FALSE(writeFileReplacing(dir.file("no such folder/out.map"), bytes.data(), 10));
  // A missing parent folder must not be created along the way.
  EXPECT_FALSE(fs::exists(dir.file("no such folder")));
  fs::create_directory(dir.file("sub"));
  EXPECT_FALSE(writeFileReplacing(dir.file("sub"), bytes.data(), 10));
  EXPECT_TRUE(fs::is_directory(dir.file("sub")));
  EXPECT_FALSE(writeFileReplacing("", bytes.data(), 10));
}

TEST(WriteFileReplacing, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  const auto old = counting(32);
  const std::string path = dir.write("tiles.dat", old);
  fs::permissions(path, static_cast<fs::perms>(0666));  // writable for the child too
  const std::vector<std::uint8_t> big(4096, 0x5A);
  // A file size limit makes the write stop short and then fail, as a full disk would.
  const bool ok = inChild(dir.path(), [&] {
    // By default this signal kills a process that exceeds its file size limit. When it is ignored,
    // the write returns an error that the function can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // 100 bytes is well below the 4096 to be written. The limit holds in the child only, so the
    // parent can still write.
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return writeFileReplacing(path, big.data(), big.size());
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(readAll(path), old);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"tiles.dat"});
}

// Slash, backslash and a drive's colon each end the folder part, whatever the platform. A path
// that ends in a separator has an empty name.
TEST(FileNamePart, TextAfterTheLastSeparator) {
  const std::pair<const char*, const char*> cases[] = {{"/home/user/maps/level1.map", "level1.map"},
                                                       {"C:\\Games\\snes\\mario.zst", "mario.zst"},
                                                       {"C:mario.zst", "mario.zst"},
                                                       {"dir.v2/sub\\name", "name"},
                                                       {"plain.dat", "plain.dat"},
                                                       {"/ends/with/", ""},
                                                       {"", ""}};
  for (const auto& [path, name] : cases) EXPECT_EQ(fileNamePart(path), name) << path;
}

}  // namespace
}  // namespace quillet
