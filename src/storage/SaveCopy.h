#pragma once
// The copy of a file's old bytes that a save writing the file in place keeps until the new
// bytes are on disk: a kill or a crash half-way leaves it behind, and the next open offers it.
#include <optional>
#include <string>

namespace quillet {

// Where a save of the existing file `path` (links followed) keeps the copy: beside the file as
// "NAME.quillet-before-save" where its folder takes one, else in the per-user cache folder
// ($XDG_CACHE_HOME, or ~/.cache, then quillet/before-save) under the name and a hash of the
// file's whole path. Nothing when `path` leads to no file.
struct SaveCopyPlaces {
  std::string beside;
  std::string cached;  // empty where no cache folder is known
};
std::optional<SaveCopyPlaces> saveCopyPlaces(const std::string& path);

// Makes the folder of the cached copy (only the user may enter it); false when it cannot be made.
bool makeSaveCopyFolder(const SaveCopyPlaces& places);

// The copy a save of `path` that did not finish left behind, beside the file or in the cache
// folder; nothing when there is none the user can read.
std::optional<std::string> leftoverSaveCopy(const std::string& path);

// Saves the bytes of `copy` as the content of `path` and removes the copy. False, with the file
// and the copy as they were, when the copy cannot be read or the file not written.
bool restoreFromSaveCopy(const std::string& path, const std::string& copy);

}  // namespace quillet
