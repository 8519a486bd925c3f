#pragma once
// The question, before a file is opened, whether to restore it from the copy of its old bytes
// that a save writing it in place left behind when it did not finish (storage/SaveCopy.h).
#include <string>

namespace quillet {

class Platform;

// True when the open of `path` goes on: there is no such copy, the file was restored from it
// (Yes), or it opens as it is (No, the copy kept). False on Cancel, or when the restore failed
// (its notice shown).
bool offerToRestoreFromSaveCopy(Platform& platform, const std::string& path);

}  // namespace quillet
