#pragma once
// File offsets as the user types them and as captions show them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// A typed offset: hexadecimal after "$" or "0x" ("0X"), decimal otherwise, blanks around it
// allowed. Nothing for an empty text, a sign, any other character, or a value past 64 bits.
std::optional<std::uint64_t> parseFileOffset(std::string_view text);

// "$" and the offset in upper-case hexadecimal, at least six digits: "$01A000".
std::string offsetText(std::uint64_t offset);

}  // namespace quillet
