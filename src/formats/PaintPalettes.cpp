#include "formats/PaintPalettes.h"

#include <cctype>

#include "formats/ActPalette.h"
#include "formats/GimpPalette.h"
#include "formats/HexPalette.h"
#include "formats/JascPalette.h"
#include "formats/PaintNetPalette.h"
#include "formats/PaletteText.h"
#include "storage/FileIO.h"

namespace quillet {

namespace {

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

std::string lowerExtension(const std::string& path) {
  const std::string name = fileNamePart(path);
  const std::size_t dot = name.rfind('.');
  std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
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
    if (kind.header != nullptr && startsWithLine(bytes, kind.header)) return kind.read(bytes);
  }
  const std::string extension = lowerExtension(name);
  for (const PaintPaletteKind& kind : kPaintPaletteKinds) {
    if (kind.header == nullptr && extension == kind.extension) return kind.read(bytes);
  }
  return readActPalette(bytes);
}

bool isJascPalette(const std::vector<std::uint8_t>& bytes) {
  return startsWithLine(bytes, kindOf(PaintPaletteFormat::Jasc).header);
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
    if (extension == kind.extension) return kind.format;
  }
  return PaintPaletteFormat::Jasc;
}

std::vector<std::uint8_t> paintPaletteBytes(const Color16* table, PaintPaletteFormat format) {
  return kindOf(format).write(table);
}

}  // namespace quillet
