/*
 * Supplies the text handling that palette readers and writers share. Reading goes from raw bytes
 * to a view without its UTF-8 mark, then to lines, then to numbers or hexadecimal digits packed
 * into a Color16. The views point into the caller's bytes, so that vector must outlive them and
 * stay unchanged. A failed read comes back as a PaletteRead whose error says what its count and
 * line mean.
 */
#include "formats/PaletteText.h"

#include <algorithm>
#include <cctype>

#include "engine/PixelOps.h"

namespace quillet {

PaletteRead failedPaletteRead(PaletteReadError error, std::size_t count, std::size_t line) {
  PaletteRead r;
  r.error = error;
  r.count = count;
  r.line = line;
  return r;
}

std::string_view paletteText(const std::vector<std::uint8_t>& bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

std::vector<std::string_view> paletteLines(const std::vector<std::uint8_t>& bytes) {
  std::string_view text = paletteText(bytes);
  std::vector<std::string_view> lines;
  // Blank lines are kept, so that an index plus one is the line number in the file. CR LF counts
  // as one break, and a break at the very end adds no empty line.
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
  return lines;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many characters of `b` as `a` has. The
  // casts matter too: tolower is undefined for a negative char.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool startsWithLine(const std::vector<std::uint8_t>& bytes, std::string_view first) {
  std::string_view text = paletteText(bytes);
  return equalIgnoringCase(trimmed(text.substr(0, text.find_first_of("\r\n"))), first);
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Takes one number off the front of `s`, which ends up just after its last digit. On failure `s`
// may already be partly consumed, so callers should not go on with it.
std::optional<unsigned> takeNumber(std::string_view& s, unsigned limit) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front()))) return std::nullopt;
  unsigned long value = 0;
  while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.front()))) {
    value = value * 10 + static_cast<unsigned>(s.front() - '0');
    // Checked at each digit, so with a limit of 255 a long run of digits stops early instead of
    // overflowing: "2560" fails at 256.
    if (value > limit) return std::nullopt;
    s.remove_prefix(1);
  }
  // "12x" is no number.
  if (!s.empty() && !isBlank(s.front())) return std::nullopt;
  return static_cast<unsigned>(value);
}

std::optional<Color16> takeColour(std::string_view line, std::string_view* rest) {
  const auto r = takeNumber(line, 255);
  // Each channel is read only if the one before it was, so one test of `b` covers all three.
  const auto g = r ? takeNumber(line, 255) : std::nullopt;
  const auto b = g ? takeNumber(line, 255) : std::nullopt;
  if (!b) return std::nullopt;
  // With `rest` the caller gets whatever follows blue, such as a colour's name; without it
  // anything but blanks there refuses the line.
  if (rest) {
    *rest = line;
  } else if (!trimmed(line).empty()) {
    return std::nullopt;
  }
  return color16FromRgb(*r, *g, *b);
}

std::optional<std::uint32_t> hexNumber(std::string_view text, std::size_t digits) {
  // The exact length is required, so short and long forms are refused. Up to 8 digits fit the
  // 32-bit value.
  if (text.size() != digits) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

PaletteRead readHexColourLines(const std::vector<std::uint8_t>& bytes, char comment,
                               std::size_t digits) {
  const std::vector<std::string_view> lines = paletteLines(bytes);
  PaletteRead r;
  std::size_t colours = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = trimmed(lines[i]);
    if (line.empty() || (comment != '\0' && line.front() == comment)) continue;
    const std::optional<std::uint32_t> value = hexNumber(line, digits);
    // The expected digit count travels in `count`. This returns at once, so a bad line after the
    // 256th colour is reported in place of the excess.
    if (!value) return failedPaletteRead(PaletteReadError::BadHexLine, digits, i + 1);
    // Counted on to the end, so that the message can say how many there are.
    if (++colours <= kPaletteEntries) {
      // Bits above the low 24 are dropped: "FF336699" gives 33, 66 and 99.
      r.colours.push_back(
          color16FromRgb((*value >> 16) & 0xFF, (*value >> 8) & 0xFF, *value & 0xFF));
    }
  }
  if (colours > kPaletteEntries)
    return failedPaletteRead(PaletteReadError::TooManyColours, colours);
  if (colours == 0) return failedPaletteRead(PaletteReadError::NoColours);
  return r;
}

void appendText(std::vector<std::uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

// Channels are widened to 8 bits first, the scale that takeColour reads.
std::string decimalRgb(Color16 colour) {
  const Rgb888 c = expandRgb565(colour);
  return std::to_string(c.r) + ' ' + std::to_string(c.g) + ' ' + std::to_string(c.b);
}

std::string hexRgb(Color16 colour, bool upperCase) {
  const Rgb888 c = expandRgb565(colour);
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  for (const unsigned channel : {c.r, c.g, c.b}) {
    // High digit first: a channel of 0xA5 gives "A5", and small values keep their leading zero, so
    // the text is six digits long.
    text += digits[channel >> 4];
    text += digits[channel & 15];
  }
  return text;
}

}  // namespace quillet
