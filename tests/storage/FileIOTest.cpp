#include "storage/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "storage/FileReplace.h"
#include "storage/SaveCalls.h"
#include "storage/SaveCopy.h"
#include "support/NamedPipe.h"
#include "support/TempDir.h"

namespace quillet {
namespace {

namespace fs = std::filesystem;
using test::NamedPipe;
using test::readAll;
using test::TempDir;

// The user the child processes below save as when the tests run as root.
constexpr uid_t kSaver = 65534;

std::vector<std::uint8_t> counting(std::size_t n, std::uint8_t start = 0) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(start + i);
  return bytes;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

bool runningAsRoot() {
  return ::geteuid() == 0;
}

// Makes `path` belong to the user the child processes save as.
void giveToSaver(const std::string& path) {
  if (runningAsRoot()) {
    ASSERT_EQ(::lchown(path.c_str(), kSaver, kSaver), 0) << path;
  }
}

// Runs `body` in a child process and returns its wait status. When the tests run as root, the
// child first drops to an unprivileged user without supplementary groups, so that file
// permissions apply to it as they do to a user (root may write a read-only file, and may give
// files away). `folder` is opened up for that user.
int childStatus(const std::string& folder, const std::function<bool()>& body) {
  const bool root = runningAsRoot();
  if (root) fs::permissions(folder, fs::perms::all, fs::perm_options::add);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kSaver) != 0 || ::setuid(kSaver) != 0)) {
      ::_exit(2);
    }
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "child failed to start";
  return status;
}

// Whether `body`, run as in childStatus, returned true.
bool inChild(const std::string& folder, const std::function<bool()>& body) {
  const int status = childStatus(folder, body);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct stat statOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

std::string typeName(TemporaryFile kind) {
  return kind == TemporaryFile::UnnamedWherePossible ? "Unnamed" : "Named";
}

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
    EXPECT_EQ(*bytes, counting(c.expectedSize, static_cast<std::uint8_t>(c.offset)));
  }
}

TEST(ReadFileBytes, EmptyFileGivesNoBytesButSucceeds) {
  TempDir dir;
  const auto bytes = readFileBytes(dir.write("empty.map", {}), 12800);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_TRUE(bytes->empty());
}

TEST(ReadFileBytes, ASymlinkToAFileReadsTheFile) {
  TempDir dir;
  dir.write("real.pal", counting(20));
  fs::create_symlink("real.pal", dir.file("link.pal"));
  const auto bytes = readFileBytes(dir.file("link.pal"), 512);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, counting(20));
}

// Nothing but regular files is read, and the refusal comes at once: a pipe without a writer
// or a terminal would otherwise hold the editor forever, /dev/zero would never end.
TEST(ReadFileBytes, WhatIsNoRegularFileGivesNothingWithoutWaiting) {
  TempDir dir;
  fs::create_directory(dir.file("folder.dat"));
  const NamedPipe pipe(dir.file("pipe.dat"));
  fs::create_symlink("pipe.dat", dir.file("link to pipe.dat"));
  const std::string paths[] = {dir.file("missing.dat"),
                               dir.file("folder.dat"),
                               pipe.path(),
                               dir.file("link to pipe.dat"),
                               "/dev/null",
                               "/dev/zero",
                               ""};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(readFileBytes(path, 65536).has_value());
    EXPECT_EQ(readWholeFile(path, 65536).status, ReadStatus::Unreadable);
    EXPECT_FALSE(regularFileLength(path).has_value());
  }
  EXPECT_FALSE(pipe.hadToRelease()) << "a read waited on the pipe";
}

// The whole file up to the limit; one byte more is refused, whatever the file holds.
TEST(ReadWholeFile, GivesTheWholeFileUpToTheLimitAndRefusesOneByteMore) {
  TempDir dir;
  const struct {
    std::size_t length, limit;
    ReadStatus status;
  } cases[] = {{0, 0, ReadStatus::Ok},
               {0, 100, ReadStatus::Ok},
               {100, 100, ReadStatus::Ok},
               {101, 100, ReadStatus::TooLarge},
               {1, 0, ReadStatus::TooLarge},
               {200000, 200000, ReadStatus::Ok},
               {200001, 200000, ReadStatus::TooLarge}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.length << " bytes, limit " << c.limit);
    const std::string path = dir.write("data.bin", counting(c.length, 9));
    const FileRead read = readWholeFile(path, c.limit);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.bytes,
              c.status == ReadStatus::Ok ? counting(c.length, 9) : std::vector<std::uint8_t>{});
    EXPECT_EQ(regularFileLength(path), c.length);
  }
}

// A sparse file of 1 GiB is refused on its size alone: nothing of it is read.
TEST(ReadWholeFile, AHugeSparseFileIsRefusedOnItsSize) {
  TempDir dir;
  const std::string path = dir.write("huge.sfc", {});
  fs::resize_file(path, std::uintmax_t{1} << 30);
  const FileRead read = readWholeFile(path, 64u << 20);
  EXPECT_EQ(read.status, ReadStatus::TooLarge);
  EXPECT_TRUE(read.bytes.empty());
  EXPECT_EQ(read.bytes.capacity(), 0u);
}

TEST(ReadFileBytes, UnreadableFileGivesNothing) {
  TempDir dir;
  const std::string path = dir.write("locked.pal", counting(16));
  fs::permissions(path, fs::perms::none);
  EXPECT_TRUE(inChild(dir.path(), [&] { return !readFileBytes(path, 512).has_value(); }));
}

TEST(WriteFileReplacing, CreatesAndReplacesWithExactBytes) {
  TempDir dir;
  const std::string path = dir.file("out.map");
  const auto first = counting(300);
  ASSERT_TRUE(writeFileReplacing(path, first.data(), first.size()));
  EXPECT_EQ(readAll(path), first);

  const auto shorter = counting(7, 50);
  ASSERT_TRUE(writeFileReplacing(path, shorter.data(), shorter.size()));
  EXPECT_EQ(readAll(path), shorter);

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

// A name so long that no temporary name fits beside it still saves, new or existing.
TEST(WriteFileReplacing, ANameTooLongForATemporaryNameStillSaves) {
  TempDir dir;
  const std::string path = dir.file(std::string(250, 'n') + ".map");
  const auto first = counting(30);
  ASSERT_TRUE(writeFileReplacing(path, first.data(), first.size()));
  EXPECT_EQ(readAll(path), first);
  const auto second = counting(50, 7);
  ASSERT_TRUE(writeFileReplacing(path, second.data(), second.size()));
  EXPECT_EQ(readAll(path), second);
  EXPECT_EQ(namesIn(dir.path()).size(), 1u);
}

TEST(WriteFileReplacing, KeepsThePermissionsOfTheReplacedFile) {
  TempDir dir;
  const std::string path = dir.write("tiles.16b", counting(8));
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const auto bytes = counting(16);
  ASSERT_TRUE(writeFileReplacing(path, bytes.data(), bytes.size()));
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(WriteFileReplacing, NewFileGetsTheUsualModeNotTheTemporaryOne) {
  TempDir dir;
  const mode_t mask = ::umask(022);
  const std::string path = dir.file("new.pal");
  const auto bytes = counting(4);
  const bool ok = writeFileReplacing(path, bytes.data(), bytes.size());
  ::umask(mask);
  ASSERT_TRUE(ok);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                fs::perms::group_read | fs::perms::others_read);
}

// Root could give a new file to anyone; a save of another user's file keeps it theirs.
TEST(WriteFileReplacing, RootSavingAnotherUsersFileKeepsItTheirs) {
  if (!runningAsRoot()) GTEST_SKIP() << "only root may give files away";
  TempDir dir;
  const std::string path = dir.write("shared.map", counting(10));
  ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
  ASSERT_EQ(::chmod(path.c_str(), 02640), 0);
  const auto bytes = counting(20, 3);
  ASSERT_TRUE(writeFileReplacing(path, bytes.data(), bytes.size()));
  const struct stat st = statOf(path);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
  EXPECT_EQ(st.st_mode & 07777, 02640u);
  EXPECT_EQ(readAll(path), bytes);
}

// A replace by rename would drop the access list: such a file is written in place.
TEST(WriteFileReplacing, AnAccessListStaysOnTheFile) {
  TempDir dir;
  const std::string path = dir.write("acl.map", counting(10));
  // The list "user::rw-, user:4321:rw-, group::r--, mask::rw-, other::r--" as the kernel
  // stores it: a version word, then tag, permissions and id of each entry.
  struct Entry {
    std::uint16_t tag, perm;
    std::uint32_t id;
  };
  struct {
    std::uint32_t version = 2;
    Entry entries[5] = {
        {0x01, 6, ~0u}, {0x02, 6, 4321}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 4, ~0u}};
  } acl;
  if (::setxattr(path.c_str(), "system.posix_acl_access", &acl, sizeof acl, 0) != 0) {
    GTEST_SKIP() << "no access lists on this filesystem";
  }
  const auto bytes = counting(20, 3);
  ASSERT_TRUE(writeFileReplacing(path, bytes.data(), bytes.size()));
  EXPECT_EQ(readAll(path), bytes);
  EXPECT_EQ(::getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0),
            static_cast<ssize_t>(sizeof acl));
}

// Pipes, devices and folders are never saved over, and the refusal does not wait for a reader.
TEST(WriteFileReplacing, RefusesWhatIsNoRegularFileWithoutWaiting) {
  TempDir dir;
  fs::create_directory(dir.file("sub"));
  const NamedPipe pipe(dir.file("pipe.map"));
  fs::create_symlink("/dev/null", dir.file("null.map"));
  const auto bytes = counting(10);
  const std::string refused[] = {dir.file("no such folder/out.map"), dir.file("sub"), pipe.path(),
                                 dir.file("null.map"), ""};
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(writeFileReplacing(path, bytes.data(), bytes.size()));
  }
  EXPECT_FALSE(pipe.hadToRelease()) << "a save waited on the pipe";
  EXPECT_FALSE(fs::exists(dir.file("no such folder")));
  EXPECT_TRUE(fs::is_directory(dir.file("sub")));
  EXPECT_TRUE(fs::is_fifo(pipe.path()));
  EXPECT_TRUE(fs::is_symlink(dir.file("null.map")));
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"null.map", "pipe.map", "sub"}));
}

// What a user's save does to the file and its folder. Each scene is built in the folder `box`
// and names the path to save to and the other names that must show the same content after.
struct Scene {
  std::string saveAs;
  std::vector<std::string> sameContent;
};

struct SaveCase {
  const char* name;
  std::function<Scene(const std::string& box)> build;
  bool saved;
  bool inPlace;  // the saved file is the same file as before, not a new one renamed over it
  bool needsRoot = false;
};

// A file of the saver's with `bytes`, readable and writable as `mode` says.
std::string saversFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                       mode_t mode) {
  test::writeFile(path, bytes);
  giveToSaver(path);
  fs::permissions(path, static_cast<fs::perms>(mode));
  return path;
}

const std::vector<std::uint8_t> kOld = counting(64);

const SaveCase kSaveCases[] = {
    {"OwnFile",
     [](const std::string& box) {
       return Scene{saversFile(box + "/t.map", kOld, 0644), {}};
     },
     true, false},
    {"ReadOnlyFolderWritableFile",
     [](const std::string& box) {
       Scene s{saversFile(box + "/t.map", kOld, 0644), {}};
       fs::permissions(box, static_cast<fs::perms>(0555));
       return s;
     },
     true, true},
    {"SecondHardLink",
     [](const std::string& box) {
       Scene s{saversFile(box + "/t.map", kOld, 0644), {box + "/other name.map"}};
       fs::create_hard_link(s.saveAs, s.sameContent[0]);
       return s;
     },
     true, true},
    {"SymlinkToFile",
     [](const std::string& box) {
       Scene s{box + "/link.map", {saversFile(box + "/real.map", kOld, 0644)}};
       fs::create_symlink("real.map", s.saveAs);
       return s;
     },
     true, false},
    {"SymlinkToAHardLinkedFileInAReadOnlyFolder",
     [](const std::string& box) {
       fs::create_directory(box + "/data");
       Scene s{box + "/link.map",
               {saversFile(box + "/data/real.map", kOld, 0644), box + "/data/second.map"}};
       fs::create_hard_link(s.sameContent[0], s.sameContent[1]);
       fs::create_symlink("data/real.map", s.saveAs);
       fs::permissions(box + "/data", static_cast<fs::perms>(0555));
       return s;
     },
     true, true},
    {"GroupWritableFileOfAnotherOwner",
     [](const std::string& box) {
       const std::string path = box + "/shared.map";
       test::writeFile(path, kOld);
       EXPECT_EQ(::chown(path.c_str(), 4321, kSaver), 0);
       fs::permissions(path, static_cast<fs::perms>(0664));
       return Scene{path, {}};
     },
     true, true, true},
    {"FileTheSaverMayNotWrite",
     [](const std::string& box) {
       return Scene{saversFile(box + "/t.map", kOld, 0444), {}};
     },
     false, true},
    {"NewFileInAReadOnlyFolder",
     [](const std::string& box) {
       fs::permissions(box, static_cast<fs::perms>(0555));
       return Scene{box + "/new.map", {}};
     },
     false, true},
};

void PrintTo(const SaveCase& c, std::ostream* os) {
  *os << c.name;
}

class UsersSave : public ::testing::TestWithParam<std::tuple<SaveCase, TemporaryFile>> {};

TEST_P(UsersSave, KeepsTheFileWhatItWasAndLeavesNothingBehind) {
  // Named apart, not as a structured binding: clang 14 lets no lambda capture a binding.
  const SaveCase& c = std::get<0>(GetParam());
  const TemporaryFile temporary = std::get<1>(GetParam());
  if (c.needsRoot && !runningAsRoot()) GTEST_SKIP() << "needs root to give the file away";
  TempDir dir;
  const std::string box = dir.file("box");
  fs::create_directory(box);
  giveToSaver(box);
  const Scene scene = c.build(box);
  const bool existed = fs::exists(scene.saveAs);
  const bool wasLink = fs::is_symlink(scene.saveAs);
  const struct stat before = existed ? statOf(scene.saveAs) : (struct stat){};
  const auto names = namesIn(box);

  const auto bytes = counting(100, 9);
  const bool ok = inChild(dir.path(), [&] {
    return replaceFileContent(scene.saveAs, bytes.data(), bytes.size(), temporary);
  });

  EXPECT_EQ(ok, c.saved);
  EXPECT_EQ(namesIn(box), names) << "no file may be left beside the saved one";
  if (!existed) {
    EXPECT_FALSE(fs::exists(scene.saveAs));
    return;
  }
  EXPECT_EQ(fs::is_symlink(scene.saveAs), wasLink);
  EXPECT_EQ(readAll(scene.saveAs), c.saved ? bytes : kOld);
  for (const std::string& other : scene.sameContent)
    EXPECT_EQ(readAll(other), readAll(scene.saveAs)) << other;
  const struct stat after = statOf(scene.saveAs);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_nlink, before.st_nlink);
  EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace);
}

INSTANTIATE_TEST_SUITE_P(FileIO, UsersSave,
                         ::testing::Combine(::testing::ValuesIn(kSaveCases),
                                            ::testing::Values(TemporaryFile::UnnamedWherePossible,
                                                              TemporaryFile::Named)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  typeName(std::get<1>(info.param));
                         });

class InterruptedSave : public ::testing::TestWithParam<TemporaryFile> {};

// A size limit stops the write of the temporary file short, as a full disk would: the save
// fails, the old file stays. With the limit's signal left at its default, the save is killed
// half-way instead: nothing of it may stay visible, or the next save removes it.
TEST_P(InterruptedSave, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string path = saversFile(dir.file("tiles.dat"), kOld, 0644);
  const std::vector<std::uint8_t> big(4096, 0x5A);
  const bool ok = inChild(dir.path(), [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return replaceFileContent(path, big.data(), big.size(), GetParam());
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(readAll(path), kOld);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"tiles.dat"});
}

// Written in place (a second hard link), a save that cannot grow the file fails before the
// first old byte is overwritten.
TEST(WriteFileReplacing, InPlaceSaveThatCannotGrowTheFileLeavesItAsItWas) {
  TempDir dir;
  const std::string path = saversFile(dir.file("tiles.dat"), kOld, 0644);
  fs::create_hard_link(path, dir.file("second.dat"));
  const std::vector<std::uint8_t> big(4096, 0x5A);
  const bool ok = inChild(dir.path(), [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return writeFileReplacing(path, big.data(), big.size());
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(readAll(path), kOld);
  EXPECT_EQ(readAll(dir.file("second.dat")), kOld);
}

TEST(WriteFileReplacing, InPlaceSaveOfFewerBytesCutsTheOldTail) {
  TempDir dir;
  const std::string path = dir.write("tiles.dat", counting(300));
  fs::create_hard_link(path, dir.file("second.dat"));
  const auto bytes = counting(10, 77);
  ASSERT_TRUE(writeFileReplacing(path, bytes.data(), bytes.size()));
  EXPECT_EQ(readAll(path), bytes);
  EXPECT_EQ(readAll(dir.file("second.dat")), bytes);
}

TEST_P(InterruptedSave, KilledSaveLeavesNoStrayTemporaryFile) {
  TempDir dir;
  const std::string path = saversFile(dir.file("tiles.dat"), kOld, 0644);
  const std::vector<std::uint8_t> big(4096, 0x5A);
  const int status = childStatus(dir.path(), [&] {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return replaceFileContent(path, big.data(), big.size(), GetParam());
  });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the save was not killed";
  EXPECT_EQ(readAll(path), kOld);
  const std::size_t left = namesIn(dir.path()).size();
  if (GetParam() == TemporaryFile::UnnamedWherePossible) {
    EXPECT_EQ(left, 1u) << "the unnamed temporary file showed in the folder";
  } else {
    EXPECT_EQ(left, 2u) << "the named temporary file should stay until the next save";
  }

  const auto bytes = counting(10);
  EXPECT_TRUE(inChild(dir.path(), [&] {
    return replaceFileContent(path, bytes.data(), bytes.size(), GetParam());
  }));
  EXPECT_EQ(readAll(path), bytes);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"tiles.dat"});
}

INSTANTIATE_TEST_SUITE_P(FileIO, InterruptedSave,
                         ::testing::Values(TemporaryFile::UnnamedWherePossible,
                                           TemporaryFile::Named),
                         [](const auto& info) { return typeName(info.param); });

// The save's system calls as a trace: each call that puts bytes or names on disk, with the
// role of the file it touches (the saved file, a temporary one, the copy of the old bytes, the
// folder). Repeats of a call in a row count once.
struct SaveTrace {
  std::string target;  // the saved file's path
  std::vector<std::string> events;
  std::map<int, std::string> roles;  // by descriptor
  bool refuseRename = false;         // a rename over the target fails as in a sticky folder
  int killAt = 0;                    // the process kills itself at this call (1 = the first)
  bool failFileWrite = false;        // a write to the file puts half its bytes, then fails (EIO)
  int calls = 0;
};
SaveTrace* gTrace = nullptr;

std::string roleOfPath(const std::string& path) {
  if (path == gTrace->target) return "file";
  if (path.find(".quillet-save-") != std::string::npos) return "temporary";
  if (path.ends_with(".quillet-before-save")) return "copy";
  return "other";
}

std::string roleOf(int fd) {
  const auto it = gTrace->roles.find(fd);
  return it == gTrace->roles.end() ? "other" : it->second;
}

void note(const std::string& event) {
  if (gTrace->events.empty() || gTrace->events.back() != event) gTrace->events.push_back(event);
}

// Counts the call; the one at killAt kills the process (a write first writes half its bytes, so
// that the kill tears what it was writing).
void countCall(int fd = -1, const void* bytes = nullptr, std::size_t size = 0) {
  if (++gTrace->calls != gTrace->killAt) return;
  if (bytes && size > 1) [[maybe_unused]]
    const ssize_t n = ::write(fd, bytes, size / 2);
  ::raise(SIGKILL);
}

const SaveCalls kTracingCalls = {
    [](const char* path, int flags, mode_t mode) {
      const int fd = systemSaveCalls().open(path, flags, mode);
      if (fd >= 0) {
        // O_TMPFILE carries the bit of O_DIRECTORY.
        gTrace->roles[fd] = (flags & O_TMPFILE) == O_TMPFILE       ? "temporary"
                            : (flags & O_DIRECTORY) == O_DIRECTORY ? "folder"
                                                                   : roleOfPath(path);
      }
      return fd;
    },
    [](int fd, const void* bytes, std::size_t size) -> ssize_t {
      countCall(fd, bytes, size);
      note("write " + roleOf(fd));
      if (gTrace->failFileWrite && roleOf(fd) == "file") {
        if (size > 1) [[maybe_unused]]
          const ssize_t n = systemSaveCalls().write(fd, bytes, size / 2);
        errno = EIO;
        return -1;
      }
      return systemSaveCalls().write(fd, bytes, size);
    },
    [](int fd) {
      countCall();
      note("fsync " + roleOf(fd));
      return systemSaveCalls().fsync(fd);
    },
    [](int fd, off_t length) {
      countCall();
      note("ftruncate " + roleOf(fd));
      return systemSaveCalls().ftruncate(fd, length);
    },
    [](int fromFolder, const char* from, int toFolder, const char* to, int flags) {
      countCall();
      note("link " + roleOfPath(to));
      return systemSaveCalls().linkat(fromFolder, from, toFolder, to, flags);
    },
    [](const char* from, const char* to) {
      countCall();
      note("rename " + roleOfPath(from) + " " + roleOfPath(to));
      if (gTrace->refuseRename && roleOfPath(to) == "file") {
        errno = EPERM;
        return -1;
      }
      return systemSaveCalls().rename(from, to);
    },
    [](const char* path) {
      countCall();
      note("unlink " + roleOfPath(path));
      return systemSaveCalls().unlink(path);
    },
};

// Puts the tracing calls in place for one save, and the system's back after it.
class TracedSave {
 public:
  explicit TracedSave(SaveTrace& trace) {
    gTrace = &trace;
    setSaveCalls(kTracingCalls);
  }
  ~TracedSave() {
    setSaveCalls(systemSaveCalls());
    gTrace = nullptr;
  }
  TracedSave(const TracedSave&) = delete;
  TracedSave& operator=(const TracedSave&) = delete;
};

struct OrderCase {
  const char* name;
  TemporaryFile temporary;
  bool secondLink;    // the file has another hard link: it is written in place
  bool refuseRename;  // the rename over the file is refused (another user's file, sticky folder)
  std::vector<std::string> expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.name;
}

const std::vector<std::string> kInPlaceWithCopy = {
    "write temporary",       "fsync temporary", "link temporary",
    "rename temporary copy", "fsync folder",    "write file",
    "ftruncate file",        "fsync file",      "unlink copy"};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What a crash leaves depends on the order: new bytes flushed before the rename makes them the
// file's (else an empty file and no old one), the folder flushed after it; written in place,
// a whole copy of the old bytes on disk before the first is overwritten, and removed only once
// the new ones are flushed. A rename that is refused falls back to writing in place.
const OrderCase kOrderCases[] = {
    {"ByRenameUnnamed",
     TemporaryFile::UnnamedWherePossible,
     false,
     false,
     {"write temporary", "fsync temporary", "link temporary", "rename temporary file",
      "fsync folder"}},
    {"ByRenameNamed",
     TemporaryFile::Named,
     false,
     false,
     {"write temporary", "fsync temporary", "rename temporary file", "fsync folder"}},
    {"InPlaceSecondHardLink", TemporaryFile::UnnamedWherePossible, true, false, kInPlaceWithCopy},
    {"RenameRefusedUnnamed", TemporaryFile::UnnamedWherePossible, false, true,
     joined({"write temporary", "fsync temporary", "link temporary", "rename temporary file",
             "unlink temporary"},
            kInPlaceWithCopy)},
    {"RenameRefusedNamed", TemporaryFile::Named, false, true,
     joined({"write temporary", "fsync temporary", "rename temporary file", "unlink temporary"},
            kInPlaceWithCopy)},
};

class SaveOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SaveOrder, FlushesBeforeTheFileIsReplacedOrOverwritten) {
  const OrderCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.write("t.map", kOld);
  if (c.secondLink) fs::create_hard_link(path, dir.file("second.map"));
  const ino_t inode = statOf(path).st_ino;
  const auto bytes = counting(100, 9);
  SaveTrace trace;
  trace.target = path;
  trace.refuseRename = c.refuseRename;
  bool ok = false;
  {
    TracedSave traced(trace);
    ok = replaceFileContent(path, bytes.data(), bytes.size(), c.temporary);
  }
  EXPECT_TRUE(ok);
  EXPECT_EQ(trace.events, c.expected);
  EXPECT_EQ(readAll(path), bytes);
  EXPECT_EQ(statOf(path).st_ino == inode, c.secondLink || c.refuseRename);
  EXPECT_EQ(namesIn(dir.path()).size(), c.secondLink ? 2u : 1u) << "nothing left beside the file";
}

INSTANTIATE_TEST_SUITE_P(FileIO, SaveOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A save written in place, killed at each of its system calls in turn (a write half-way): the
// file holds its old bytes or the new ones, or else a copy of the old bytes is there to restore
// from, beside the file or (its folder read-only) in the cache folder.
TEST(WriteFileReplacing, InPlaceSaveKilledAnywhereLeavesTheOldBytesWhereTheyCanBeRestored) {
  const std::vector<std::uint8_t> old(256 * 1024, 0x11);
  const std::vector<std::uint8_t> fresh(300 * 1024, 0x22);
  for (const bool readOnlyFolder : {false, true}) {
    SCOPED_TRACE(readOnlyFolder ? "read-only folder" : "second hard link");
    int torn = 0;
    bool finished = false;
    for (int killAt = 1; killAt < 40 && !finished; ++killAt) {
      SCOPED_TRACE(killAt);
      TempDir dir;
      const std::string box = dir.file("box");
      const std::string cache = dir.file("cache");
      fs::create_directory(box);
      fs::create_directory(cache);
      giveToSaver(box);
      giveToSaver(cache);
      const std::string path = saversFile(box + "/t.map", old, 0644);
      if (readOnlyFolder) {
        fs::permissions(box, static_cast<fs::perms>(0555));
      } else {
        fs::create_hard_link(path, box + "/second.map");
      }
      ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
      const int status = childStatus(dir.path(), [&] {
        SaveTrace trace;
        trace.target = path;
        trace.killAt = killAt;
        TracedSave traced(trace);
        return replaceFileContent(path, fresh.data(), fresh.size(), TemporaryFile::Named);
      });
      const std::vector<std::uint8_t> now = readAll(path);
      const std::optional<std::string> copy = leftoverSaveCopy(path);
      ::unsetenv("XDG_CACHE_HOME");
      finished = WIFEXITED(status);
      if (finished) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the save failed";
        EXPECT_EQ(now, fresh);
        EXPECT_FALSE(copy.has_value()) << "a finished save leaves no copy";
        continue;
      }
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      if (copy) {
        EXPECT_EQ(readAll(*copy), old) << *copy;
        EXPECT_EQ(copy->starts_with(cache), readOnlyFolder) << *copy;
      }
      if (now != old && now != fresh) {
        ++torn;
        ASSERT_TRUE(copy.has_value()) << "a torn file and no copy of its old bytes";
        EXPECT_TRUE(restoreFromSaveCopy(path, *copy));
        EXPECT_EQ(readAll(path), old);
        EXPECT_FALSE(fs::exists(*copy));
      }
    }
    EXPECT_TRUE(finished) << "the save never ran to its end";
    EXPECT_GT(torn, 0) << "no kill fell into the write of the new bytes";
  }
}

// A save written in place whose write of the new bytes fails half-way: the copy of the old
// bytes stays to restore them from. A copy an earlier save left behind keeps its bytes, as the
// file may have been torn since.
TEST(WriteFileReplacing, InPlaceSaveThatFailsHalfWayKeepsTheCopyOfTheOldBytes) {
  const std::vector<std::uint8_t> earlier = counting(50, 200);
  const std::vector<std::uint8_t> fresh(8192, 0x22);
  for (const bool leftBefore : {false, true}) {
    SCOPED_TRACE(leftBefore ? "a copy left by an earlier save" : "no copy before");
    TempDir dir;
    const std::string cache = dir.file("cache");
    fs::create_directory(cache);
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    const std::string path = dir.write("t.map", kOld);
    fs::create_hard_link(path, dir.file("second.map"));
    if (leftBefore) {
      const std::optional<SaveCopyPlaces> places = saveCopyPlaces(path);
      ASSERT_TRUE(places.has_value());
      test::writeFile(places->beside, earlier);
    }
    SaveTrace trace;
    trace.target = path;
    trace.failFileWrite = true;
    bool ok = true;
    {
      TracedSave traced(trace);
      ok = replaceFileContent(path, fresh.data(), fresh.size(), TemporaryFile::Named);
    }
    EXPECT_FALSE(ok);
    const std::optional<std::string> copy = leftoverSaveCopy(path);
    ::unsetenv("XDG_CACHE_HOME");
    if (!leftBefore && readAll(path) == kOld) continue;  // nothing of the old bytes was lost
    ASSERT_TRUE(copy.has_value()) << "a torn file and no copy of its old bytes";
    EXPECT_EQ(readAll(*copy), leftBefore ? earlier : kOld);
    EXPECT_TRUE(restoreFromSaveCopy(path, *copy));
    EXPECT_EQ(readAll(dir.file("second.map")), leftBefore ? earlier : kOld);
  }
}

// A temporary file of a save that is still running (its process lives) is not taken for stale.
TEST(WriteFileReplacing, TemporaryFilesOfRunningSavesAndOtherFilesStay) {
  TempDir dir;
  const std::string path = dir.write("t.map", kOld);
  const std::string kept[] = {
      ".t.map.quillet-save-1-1", ".t.map.quillet-save-" + std::to_string(::getpid()) + "-5",
      ".t.map.quillet-save-x-1", ".other.map.quillet-save-999999999-1", ".t.map.swp"};
  for (const std::string& name : kept) dir.write(name, {1});
  const auto bytes = counting(10);
  ASSERT_TRUE(writeFileReplacing(path, bytes.data(), bytes.size()));
  std::vector<std::string> expected(std::begin(kept), std::end(kept));
  expected.push_back("t.map");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(namesIn(dir.path()), expected);
}

TEST(SameFile, TellsOneFileUnderEveryNameAndOthersApart) {
  TempDir dir;
  const std::string file = dir.write("t.chr", counting(16));
  dir.write("other.chr", counting(16));
  fs::create_directory(dir.file("sub"));
  fs::create_symlink(file, dir.file("link.chr"));
  fs::create_hard_link(file, dir.file("hard.chr"));
  const struct {
    const char* other;
    bool same;
  } cases[] = {
      {"t.chr", true},    {"./t.chr", true},    {"sub/../t.chr", true},
      {"link.chr", true}, {"hard.chr", true},   {"other.chr", false},
      {"new.png", false}, {"sub/t.chr", false}, {"sub", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sameFile(dir.file(c.other), file), c.same) << c.other;
    EXPECT_EQ(sameFile(file, dir.file(c.other)), c.same) << c.other;
  }
  // A file that is not there yet is one only with itself, by its resolved path.
  EXPECT_TRUE(sameFile(dir.file("missing.png"), dir.file("./sub/../missing.png")));
  EXPECT_FALSE(sameFile(dir.file("missing.png"), dir.file("missing2.png")));
}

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
