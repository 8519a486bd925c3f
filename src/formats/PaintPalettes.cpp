/*
 * Picks the reader or writer of a paint program's palette from one table of formats. Reading tries
 * the header lines first, then refuses UTF-16 text, then goes by the name's extension, and takes
 * whatever is left as an Adobe colour table. That order matters, since contents outrank the name
 * and the last reader gets bytes no other step claimed. Saving goes by extension alone.
 */
#include "formats/PaintPalettes.h"

#include <cctype>
#include <string_view>

#include "formats/ActPalette.h"
#include "formats/GimpPalette.h"
#include "formats/HexPalette.h"
#include "formats/JascPalette.h"
#include "formats/PaintNetPalette.h"
#include "formats/PaletteText.h"
#include "storage/FileIO.h"

namespace quillet {

namespace {

// The first row is also what kindOf falls back to, so it has to stay JASC-PAL to agree with
// paintPaletteFormatForName.
constexpr PaintPaletteKind kPaintPaletteKinds[] = {
    {PaintPaletteFormat::Jasc, ".pal", "JASC-PAL palettes", "JASC-PAL", readJascPalette,
     jascPaletteBytes, false},
    {PaintPaletteFormat::Gimp, ".gpl", "GIMP palettes", "GIMP Palette", readGimpPalette,
     gimpPaletteBytes, true},
    {PaintPaletteFormat::Act, ".act", "Adobe colour tables", nullptr, readActPalette,
     actPaletteBytes, true},
    {PaintPaletteFormat::PaintNet, ".txt", "Paint.NET palettes", nullptr, readPaintNetPalette,
     paintNetPaletteBytes, true},
    {PaintPaletteFormat::Hex, ".hex", "Hex colour lists", nullptr, readHexPalette, hexPaletteBytes,
     true},
};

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
  // stored as UTF-16: "J" is 4A 00 in little-endian order and 00 4A in big-endian.
  if (!start.marked && (bytes[0] == 0) == (bytes[1] == 0)) return start;
  const bool little = start.marked ? bytes[0] == 0xFF : bytes[1] == 0;
  std::string line;
  for (std::size_t at = start.marked ? 2 : 0; at + 1 < bytes.size(); at += 2) {
    const unsigned unit =
        little ? bytes[at] | (bytes[at + 1] << 8) : (bytes[at] << 8) | bytes[at + 1];
    // The headers are plain ASCII, so any other unit ends the first line just as a line break
    // does.
    if (unit == '\r' || unit == '\n' || unit == 0 || unit > 0x7F) break;
    line += static_cast<char>(unit);
  }
  const std::string_view first = trimmed(line);
  for (const PaintPaletteKind& kind : kPaintPaletteKinds) {
    if (kind.header != nullptr && equalIgnoringCase(first, kind.header)) start.header = true;
  }
  return start;
}

const PaintPaletteKind& kindOf(PaintPaletteFormat format) {
  for (const PaintPaletteKind& kind : kPaintPaletteKinds) {
    if (kind.format == format) return kind;
  }
  return kPaintPaletteKinds[0];
}

}  // namespace

std::span<const PaintPaletteKind> paintPaletteKinds() {
  return kPaintPaletteKinds;
}

PaletteRead readPaintPalette(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  for (const PaintPaletteKind& kind : kPaintPaletteKinds) {
    // A JASC-PAL file named "x.act" is therefore still read as JASC-PAL.
    if (kind.header != nullptr && startsWithLine(bytes, kind.header)) return kind.read(bytes);
  }
  // A colour table's first bytes may be those of a byte order mark; its length tells it apart.
  const bool table = bytes.size() == 3 * kPaletteEntries || bytes.size() == 3 * kPaletteEntries + 4;
  const Utf16Start utf16 = utf16Start(bytes);
  // Marked text of colour table length passes when it has no header, since a table whose first
  // colour starts FF FE looks the same; the header alone refuses it at any length.
  if (utf16.header || (utf16.marked && !table)) {
    return failedPaletteRead(PaletteReadError::Utf16);
  }
  const std::string extension = lowerExtension(name);
  for (const PaintPaletteKind& kind : kPaintPaletteKinds) {
    // Formats with a header were ruled out above, so a ".gpl" file without its header line goes on
    // to the colour table reader.
    if (kind.header == nullptr && extension == kind.extension) return kind.read(bytes);
  }
  return readActPalette(bytes);
}

bool isJascPalette(const std::vector<std::uint8_t>& bytes) {
  return startsWithLine(bytes, kindOf(PaintPaletteFormat::Jasc).header);
}

bool isUtf16PaintPalette(const std::vector<std::uint8_t>& bytes) {
  return utf16Start(bytes).header;
}

bool opensAsPaintPalette(const std::string& path) {
  const std::string extension = lowerExtension(path);
  for (const PaintPaletteKind& kind : kPaintPaletteKinds) {
    if (kind.opensByName && extension == kind.extension) return true;
  }
  return false;
}

PaintPaletteFormat paintPaletteFormatForName(const std::string& path) {
  const std::string extension = lowerExtension(path);
  for (const PaintPaletteKind& kind : kPaintPaletteKinds) {
    // Unlike opensAsPaintPalette this ignores `opensByName`, so ".pal" matches its row here.
    if (extension == kind.extension) return kind.format;
  }
  return PaintPaletteFormat::Jasc;
}

std::vector<std::uint8_t> paintPaletteBytes(const Color16* table, PaintPaletteFormat format) {
  return kindOf(format).write(table);
}

}  // namespace quillet
