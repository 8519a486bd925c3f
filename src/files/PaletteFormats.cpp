/*
 * Turns palette files into RGB565 colours and a colour table back into file bytes. For reading,
 * the content picks the parser: a text header leads to the JASC or GIMP reader, anything else that
 * is not UTF-16 to the binary colour table. For writing, the file name's extension picks the
 * format. Every reader returns its colours or an error in a PaletteRead and leaves the table
 * alone; placeColours is the separate step that changes it. Console palette words have their own
 * pair of functions, which take no part in the detection.
 */
#include "files/PaletteFormats.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "engine/PixelOps.h"
#include "files/FileIO.h"
#include "files/LittleEndian.h"
#include "files/PaletteFile.h"

namespace quillet {
namespace {

// A refusal carries no colours, just details for its message. `line` counts from 1, with 0 for no
// particular line; `count` is a number of colours, except for CgramTooLong, where it is the file's
// length in bytes.
PaletteRead failed(PaletteReadError error, std::size_t count = 0, std::size_t line = 0) {
  PaletteRead r;
  r.error = error;
  r.count = count;
  r.line = line;
  return r;
}

// The bytes as text, without a UTF-8 byte order mark.
std::string_view textOf(const std::vector<std::uint8_t>& bytes) {
  // The view points into `bytes`, as do the lines and numbers later cut from it, so the vector
  // must outlive them all.
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

// The text split at its line ends: LF, CR LF, or CR alone (as older Mac programs write them).
std::vector<std::string_view> linesOf(const std::vector<std::uint8_t>& bytes) {
  std::string_view text = textOf(bytes);
  std::vector<std::string_view> lines;
  // Empty lines in between are kept, so that index + 1 is the line number an error reports. A line
  // end at the very end of the text adds no further empty line.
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
  // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
  // The casts matter too: tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal number at the start of `s` (after blanks), taken off it; nothing without digits or
// past `limit`.
std::optional<unsigned> takeNumber(std::string_view& s, unsigned limit) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front()))) return std::nullopt;
  unsigned long value = 0;
  while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.front()))) {
    value = value * 10 + static_cast<unsigned>(s.front() - '0');
    // Tested after each digit, so a long row of digits stops before the value can overflow: with a
    // limit of 255, "2560" is refused at 256. Leading zeros do no harm, "007" is 7.
    if (value > limit) return std::nullopt;
    s.remove_prefix(1);
  }
  // "12x" is no number.
  if (!s.empty() && !isBlank(s.front())) return std::nullopt;
  return static_cast<unsigned>(value);
}

// "R G B" at the start of a line; `rest` gets what follows (a GIMP colour's name).
std::optional<Color16> takeColour(std::string_view line, std::string_view* rest = nullptr) {
  // `line` is this function's own copy, and each number is taken off its front, so the next call
  // starts where the last one ended. After a failure the later numbers are not tried.
  const auto r = takeNumber(line, 255);
  const auto g = r ? takeNumber(line, 255) : std::nullopt;
  const auto b = g ? takeNumber(line, 255) : std::nullopt;
  if (!b) return std::nullopt;
  // Without `rest` nothing but blanks may follow the numbers: "1 2 3 4" fails for JASC, while the
  // GIMP reader accepts it and treats the 4 as a name.
  if (rest) {
    *rest = line;
  } else if (!trimmed(line).empty()) {
    return std::nullopt;
  }
  return color16FromRgb(*r, *g, *b);
}

PaletteRead readJasc(const std::vector<std::string_view>& lines) {
  if (lines.size() < 3 || trimmed(lines[1]) != "0100") return failed(PaletteReadError::NotAPalette);
  std::string_view countText = lines[2];
  const auto count = takeNumber(countText, 1u << 20);
  // The number's limit lies far above the table's size on purpose of the message: 300 is read and
  // reported as too many colours, while a count past 1048576 is just a bad line.
  if (!count || !trimmed(countText).empty()) return failed(PaletteReadError::BadLine, 0, 3);
  if (*count > kPaletteEntries) return failed(PaletteReadError::TooManyColours, *count);
  if (*count == 0) return failed(PaletteReadError::NoColours);
  PaletteRead r;
  for (std::size_t k = 0; k < *count; ++k) {
    const std::size_t at = 3 + k;
    if (at >= lines.size()) return failed(PaletteReadError::MissingColours, *count);
    const auto colour = takeColour(lines[at]);
    if (!colour) return failed(PaletteReadError::BadLine, 0, at + 1);
    r.colours.push_back(*colour);
  }
  return r;
}

PaletteRead readGimp(const std::vector<std::string_view>& lines) {
  PaletteRead r;
  std::size_t colours = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = trimmed(lines[i]);
    if (line.empty() || line.front() == '#' || line.substr(0, 5) == "Name:" ||
        line.substr(0, 8) == "Columns:") {
      continue;
    }
    // The name itself goes unused; asking for it is what makes takeColour accept text after the
    // numbers.
    std::string_view name;
    const auto colour = takeColour(line, &name);
    if (!colour) return failed(PaletteReadError::BadLine, 0, i + 1);
    // Counted on to the end, so that the message can say how many there are.
    if (++colours <= kPaletteEntries) r.colours.push_back(*colour);
  }
  if (colours > kPaletteEntries) return failed(PaletteReadError::TooManyColours, colours);
  if (colours == 0) return failed(PaletteReadError::NoColours);
  return r;
}

// Adobe colour tables are 768 bytes, or 772 with the count: a headerless file of another length
// is taken for none, since any file of a multiple of 3 bytes would pass for colours.
PaletteRead readAct(const std::vector<std::uint8_t>& bytes) {
  std::size_t count = kPaletteEntries;
  if (bytes.size() == 3 * kPaletteEntries + 4) {
    // The count is stored high byte first: bytes 0 and 16 mean 16 colours. The two bytes after it
    // are not used.
    count = (static_cast<std::size_t>(bytes[768]) << 8) | bytes[769];
    if (count > kPaletteEntries) return failed(PaletteReadError::NotAPalette);
    if (count == 0) return failed(PaletteReadError::NoColours);
  } else if (bytes.size() != 3 * kPaletteEntries) {
    return failed(bytes.empty() ? PaletteReadError::NoColours : PaletteReadError::NotAPalette);
  }
  PaletteRead r;
  for (std::size_t k = 0; k < count; ++k) {
    r.colours.push_back(color16FromRgb(bytes[3 * k], bytes[3 * k + 1], bytes[3 * k + 2]));
  }
  return r;
}

bool startsWithLine(const std::vector<std::uint8_t>& bytes, std::string_view first) {
  std::string_view text = textOf(bytes);
  return equalIgnoringCase(trimmed(text.substr(0, text.find_first_of("\r\n"))), first);
}

// How `bytes` start when they are UTF-16 text: with a byte order mark, and with the header line
// of a JASC-PAL or GIMP palette (in the byte order of the mark or, without one, of the first
// character's zero byte).
struct Utf16Start {
  bool marked = false;
  bool header = false;
};
Utf16Start utf16Start(const std::vector<std::uint8_t>& bytes) {
  Utf16Start start;
  if (bytes.size() < 2) return start;
  start.marked = (bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF);
  // Without a mark, exactly one of the first two bytes must be zero, as in an ASCII character
  // stored as UTF-16. "J" followed by 0 is little-endian, 0 followed by "J" big-endian.
  if (!start.marked && (bytes[0] == 0) == (bytes[1] == 0)) return start;
  const bool little = start.marked ? bytes[0] == 0xFF : bytes[1] == 0;
  std::string line;
  for (std::size_t at = start.marked ? 2 : 0; at + 1 < bytes.size(); at += 2) {
    const unsigned unit =
        little ? bytes[at] | (bytes[at + 1] << 8) : (bytes[at] << 8) | bytes[at + 1];
    // Both headers are plain ASCII, so the first other character ends the comparison text; the
    // rest of the file is never converted.
    if (unit == '\r' || unit == '\n' || unit == 0 || unit > 0x7F) break;
    line += static_cast<char>(unit);
  }
  const std::string_view first = trimmed(line);
  start.header = equalIgnoringCase(first, "JASC-PAL") || equalIgnoringCase(first, "GIMP Palette");
  return start;
}

std::string lowerExtension(const std::string& path) {
  // The folders go first, so that a dot in a folder's name is not taken for an extension:
  // "my.act/colours" has none.
  const std::string name = fileNamePart(path);
  const std::size_t dot = name.rfind('.');
  std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

void appendText(std::vector<std::uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

std::string rgbText(const Rgb888& c) {
  return std::to_string(c.r) + ' ' + std::to_string(c.g) + ' ' + std::to_string(c.b);
}

}  // namespace

std::uint16_t color16ToSnes(Color16 c) {
  // Red moves from the top bits to the bottom and blue the other way. Green loses its lowest bit,
  // 6 bits becoming 5, and bit 15 stays clear: 0xFFFF gives 0x7FFF, pure red 0xF800 gives 0x001F.
  const unsigned red = c >> 11, green = (c >> 6) & 0x1F, blue = c & 0x1F;
  return static_cast<std::uint16_t>(red | (green << 5) | (blue << 10));
}

PaletteRead readCgram(const std::vector<std::uint8_t>& bytes, std::size_t entry) {
  // An odd last byte is dropped here, so a file of one byte counts as having no colours.
  const std::size_t count = bytes.size() / 2;
  PaletteRead r;
  if (bytes.size() > kCgramBytes) {
    r = failed(PaletteReadError::CgramTooLong, bytes.size());
  } else if (count == 0) {
    r = failed(PaletteReadError::NoColours);
  } else if (entry >= kPaletteEntries) {
    // Testing the entry by itself first keeps the sum in the next test from overflowing. From
    // entry 250, 6 colours just fit and 7 are refused.
    r = failed(PaletteReadError::EntryPastEnd);
  } else if (entry + count > kPaletteEntries) {
    r = failed(PaletteReadError::PastLastEntry, count);
  }
  // The entry asked for, also in a refusal, so that its message can name it.
  r.entry = entry;
  if (!r.ok()) return r;
  for (std::size_t k = 0; k < count; ++k) {
    r.colours.push_back(
        snesToColor16(static_cast<std::uint16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8))));
  }
  return r;
}

std::vector<std::uint8_t> cgramBytes(const Color16* table) {
  std::uint16_t words[kPaletteEntries];
  for (std::size_t i = 0; i < kPaletteEntries; ++i) words[i] = color16ToSnes(table[i]);
  return littleEndianBytes(words, kPaletteEntries);
}

bool isJascPalette(const std::vector<std::uint8_t>& bytes) {
  return startsWithLine(bytes, "JASC-PAL");
}

bool isUtf16PaintPalette(const std::vector<std::uint8_t>& bytes) {
  return utf16Start(bytes).header;
}

PaletteRead readPaintPalette(const std::vector<std::uint8_t>& bytes) {
  if (isJascPalette(bytes)) return readJasc(linesOf(bytes));
  if (startsWithLine(bytes, "GIMP Palette")) return readGimp(linesOf(bytes));
  // A colour table's first bytes may be those of a byte order mark; its length tells it apart.
  const bool table = bytes.size() == 3 * kPaletteEntries || bytes.size() == 3 * kPaletteEntries + 4;
  const Utf16Start utf16 = utf16Start(bytes);
  // A recognised header is refused at any length, a bare mark only at a length no colour table
  // has. So 768 bytes that begin with FF FE still reach readAct.
  if (utf16.header || (utf16.marked && !table)) return failed(PaletteReadError::Utf16);
  return readAct(bytes);
}

PaintPaletteFormat paintPaletteFormatForName(const std::string& path) {
  const std::string extension = lowerExtension(path);
  if (extension == ".gpl") return PaintPaletteFormat::Gimp;
  if (extension == ".act") return PaintPaletteFormat::Act;
  // Any other extension, or none, falls back to JASC.
  return PaintPaletteFormat::Jasc;
}

std::vector<std::uint8_t> paintPaletteBytes(const Color16* table, PaintPaletteFormat format) {
  std::vector<std::uint8_t> out;
  switch (format) {
    case PaintPaletteFormat::Jasc:
      appendText(out, "JASC-PAL\r\n0100\r\n256\r\n");
      for (std::size_t i = 0; i < kPaletteEntries; ++i) {
        appendText(out, rgbText(expandRgb565(table[i])) + "\r\n");
      }
      break;
    case PaintPaletteFormat::Gimp:
      appendText(out, "GIMP Palette\nName: Quillet\nColumns: 16\n#\n");
      for (std::size_t i = 0; i < kPaletteEntries; ++i) {
        // The tab ends the blue number for takeNumber, so readGimp can read these lines back.
        appendText(out, rgbText(expandRgb565(table[i])) + "\tIndex " + std::to_string(i) + "\n");
      }
      break;
    case PaintPaletteFormat::Act:
      for (std::size_t i = 0; i < kPaletteEntries; ++i) {
        const Rgb888 c = expandRgb565(table[i]);
        // All 256 colours are written without a count, which gives the 768-byte form that readAct
        // takes as a full table.
        out.insert(out.end(), {c.r, c.g, c.b});
      }
      break;
  }
  return out;
}

void placeColours(Color16* table, const PaletteRead& read) {
  // Colours past the table's end are cut off: 20 colours from entry 250 on would fill just the
  // last 6.
  const std::size_t room = read.entry < kPaletteEntries ? kPaletteEntries - read.entry : 0;
  std::copy_n(read.colours.begin(), std::min(read.colours.size(), room), table + read.entry);
}

}  // namespace quillet
