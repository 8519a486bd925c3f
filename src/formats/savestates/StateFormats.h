#pragma once
// The readers of each emulator's states, behind readSaveState, and the messages they share.
#include <span>
#include <string>

#include "formats/savestates/SaveState.h"

namespace quillet::statefmt {

SaveStateRead readZsnes(std::span<const std::uint8_t> file);
SaveStateRead readSnes9x(std::span<const std::uint8_t> file);
SaveStateRead readMesen2(std::span<const std::uint8_t> file, const SaveStateOptions& options);
SaveStateRead readFceux(std::span<const std::uint8_t> file, const SaveStateOptions& options);

inline SaveStateRead refuse(std::string message) {
  return {std::nullopt, std::move(message)};
}

inline std::string truncatedAt(const char* emulator, const std::string& what, std::size_t size) {
  return std::string("The ") + emulator + " save state is truncated: it ends at byte " +
         std::to_string(size) + ", before its " + what + ".";
}

inline std::string pastTheEnd(const char* emulator, const std::string& what, std::size_t claimed) {
  return std::string("The ") + emulator + " save state's " + what + " claims " +
         std::to_string(claimed) + " bytes, more than the rest of the file holds.";
}

inline std::string corrupt(const char* emulator, const char* compression) {
  return std::string("The ") + emulator + " save state's " + compression +
         " data is corrupt or incomplete.";
}

inline std::string wrongSize(const char* emulator, const std::string& what, std::size_t size,
                             const std::string& expected) {
  return std::string("The ") + emulator + " save state's " + what + " holds " +
         std::to_string(size) + " bytes, not " + expected + ".";
}

// The NES options applied to a read state: the ROM's CHR where the state has none, the
// mirroring where it does not say.
void applyNesOptions(SaveState& state, bool hasMirroring, const SaveStateOptions& options);

}  // namespace quillet::statefmt
