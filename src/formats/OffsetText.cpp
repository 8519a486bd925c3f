/*
 * Converts between typed or shown offsets and 64-bit numbers; text in the form offsetText gives
 * parses back to the same value.
 */
#include "formats/OffsetText.h"

#include <charconv>
#include <cstdio>

namespace quillet {

std::optional<std::uint64_t> parseFileOffset(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  int base = 10;
  if (text.starts_with('$')) {
    text.remove_prefix(1);
    base = 16;
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  // from_chars takes no sign for unsigned values, but the check keeps that explicit.
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  // Both tests are needed: "12G" parses as 12 without an error but stops at the G, while a value
  // past 64 bits sets the error.
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

std::string offsetText(std::uint64_t offset) {
  // Room for "$", 16 digits and the terminator, 18 characters at most.
  char text[24];
  std::snprintf(text, sizeof text, "$%06llX", static_cast<unsigned long long>(offset));
  return text;
}

}  // namespace quillet
