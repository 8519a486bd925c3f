#pragma once
// What the text palettes share: lines, blanks, decimal and hexadecimal numbers, the refusals.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/PaletteFormats.h"

namespace quillet {

PaletteRead failedPaletteRead(PaletteReadError error, std::size_t count = 0, std::size_t line = 0);

// The bytes as text, without a UTF-8 byte order mark.
std::string_view paletteText(const std::vector<std::uint8_t>& bytes);
// The text split at its line ends: LF, CR LF, or CR alone (as older Mac programs write them).
std::vector<std::string_view> paletteLines(const std::vector<std::uint8_t>& bytes);
bool equalIgnoringCase(std::string_view a, std::string_view b);
// Whether the first line, blanks around it aside, is `first` in any case.
bool startsWithLine(const std::vector<std::uint8_t>& bytes, std::string_view first);

bool isBlank(char c);
std::string_view trimmed(std::string_view s);

// A decimal number at the start of `s` (after blanks), taken off it; nothing without digits,
// past `limit`, or followed by anything but a blank.
std::optional<unsigned> takeNumber(std::string_view& s, unsigned limit);
// "R G B" at the start of a line; `rest` gets what follows (a GIMP colour's name); without
// `rest`, nothing but blanks may follow.
std::optional<Color16> takeColour(std::string_view line, std::string_view* rest = nullptr);
// Exactly `digits` hexadecimal digits (either case) as a number; nothing for any other text.
std::optional<std::uint32_t> hexNumber(std::string_view text, std::size_t digits);

// The colours of the lines that are no blank lines and no comments (from `comment` on), each
// `digits` hexadecimal digits ending in RRGGBB (digits before those, an alpha, are dropped: the
// editor's colours have none); the first other line is a bad line.
PaletteRead readHexColourLines(const std::vector<std::uint8_t>& bytes, char comment,
                               std::size_t digits);

void appendText(std::vector<std::uint8_t>& out, const std::string& text);
// "R G B" in decimal of a colour widened as the PNG export widens it.
std::string decimalRgb(Color16 colour);
// "RRGGBB" of a colour widened as the PNG export widens it.
std::string hexRgb(Color16 colour, bool upperCase);

}  // namespace quillet
