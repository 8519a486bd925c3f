/*
 * Checks the list of recently opened files through its public calls: adding, removing, and
 * building it from a stored list. Each test starts with its own list and compares paths() with the
 * full expected order, so a wrong place fails as well as a wrong member. Paths are compared as
 * text in absolute, normalised form, and no file has to exist.
 */
#include "formats/RecentFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillet {
namespace {

// Counts down and includes both ends, so numbered(10, 3) gives eight paths from f10 to f3.
std::vector<std::string> numbered(int from, int to) {
  std::vector<std::string> paths;
  for (int i = from; i >= to; --i) paths.push_back("/data/f" + std::to_string(i));
  return paths;
}

TEST(RecentFiles, KeepsTheLastEightMostRecentFirst) {
  RecentFiles recent;
  for (int i = 1; i <= 10; ++i) recent.add("/data/f" + std::to_string(i));
  EXPECT_EQ(recent.paths(), numbered(10, 3));

  // Opening a listed file again moves it to the top without a duplicate.
  recent.add("/data/f5");
  // The list was already full, but f5 only changes its place, so f3 at the end is not pushed out.
  std::vector<std::string> expected = {"/data/f5", "/data/f10", "/data/f9", "/data/f8",
                                       "/data/f7", "/data/f6",  "/data/f4", "/data/f3"};
  EXPECT_EQ(recent.paths(), expected);
}

TEST(RecentFiles, TellsFilesApartByAbsolutePath) {
  const std::string cwd = std::filesystem::current_path().string();
  RecentFiles recent;
  recent.add("level.map");
  recent.add("./maps/../level.map");
  recent.add(cwd + "//level.map");
  EXPECT_EQ(recent.paths(), std::vector<std::string>{cwd + "/level.map"});
  recent.add("");
  EXPECT_EQ(recent.paths().size(), 1u) << "an empty path is not a file";
}

TEST(RecentFiles, AFileStaysListedUntilRemovedAfterAFailedOpen) {
  RecentFiles recent;
  recent.add("/no/such/folder/gone.dat");
  recent.add("/data/kept.map");
  EXPECT_EQ(recent.paths().size(), 2u) << "no file is checked for being there";
  // Removal must normalise its argument as adding does, or this spelling would match nothing.
  recent.remove("/no/such/folder/../folder/gone.dat");
  EXPECT_EQ(recent.paths(), std::vector<std::string>{"/data/kept.map"});
  recent.remove("/data/never-listed");
  EXPECT_EQ(recent.paths(), std::vector<std::string>{"/data/kept.map"});
}

TEST(RecentFiles, AKeptListIsCleanedWhenRead) {
  // As a settings file may hold it: repeats, an empty entry, too many entries.
  std::vector<std::string> kept = numbered(12, 1);
  kept.insert(kept.begin() + 1, "/data/f12");
  kept.insert(kept.begin() + 2, "");
  std::vector<RecentFiles::Kept> entries;
  for (const std::string& path : kept) entries.push_back({path, std::nullopt});
  const RecentFiles recent(entries);
  // Repeats and empty entries must go before the list is cut to eight. Cutting the 14 entries
  // first would leave only f12 to f7.
  EXPECT_EQ(recent.paths(), numbered(12, 5)) << "the newer place of a repeat wins";
}

}  // namespace
}  // namespace quillet
