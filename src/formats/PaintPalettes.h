#pragma once
// The palettes of paint programs, one row a format: the dialogs' filters, opening by name, telling
// the format of a file read and of a name saved to all come from the rows.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/PaletteFormats.h"

namespace quillet {

enum class PaintPaletteFormat { Jasc, Gimp, Act, PaintNet, Hex };

struct PaintPaletteKind {
  PaintPaletteFormat format;
  const char* extension;    // in lower case, with its dot
  const char* description;  // the format's line in the file dialogs' filters
  // The first line that tells a file of the format by its contents; without one, the name's
  // extension tells it.
  const char* header;
  PaletteRead (*read)(const std::vector<std::uint8_t>& bytes);
  std::vector<std::uint8_t> (*write)(const Color16* table);
  // The extension alone opens a file as this palette (the command line, a drop, the recent list);
  // JASC-PAL shares ".pal" with the SNES palette files and is told by its first line instead.
  bool opensByName;
};

// Every format, in the order of the dialogs' filters.
std::span<const PaintPaletteKind> paintPaletteKinds();

// The palette of `bytes`: the format whose header they start with (in any case), else the one the
// extension of `name` says, else an Adobe colour table (768 bytes, or 772 with the colour count,
// big-endian at 768); UTF-16 text is refused. Lines end in LF, CR LF or CR alone. The colours are
// for the entries from 0 on.
PaletteRead readPaintPalette(const std::vector<std::uint8_t>& bytes, const std::string& name = {});

// Whether `bytes` start as a JASC-PAL file does (its first line "JASC-PAL", in any case).
bool isJascPalette(const std::vector<std::uint8_t>& bytes);
// Whether `bytes` start as a JASC-PAL or GIMP palette written as UTF-16 text.
bool isUtf16PaintPalette(const std::vector<std::uint8_t>& bytes);

// Whether the extension of `path` alone opens it as a paint program's palette.
bool opensAsPaintPalette(const std::string& path);

// The format a palette saved as `path` takes, by its extension ignoring case; JASC-PAL for an
// extension of no format.
PaintPaletteFormat paintPaletteFormatForName(const std::string& path);

// The 256 entries of `table` as a file of `format`.
std::vector<std::uint8_t> paintPaletteBytes(const Color16* table, PaintPaletteFormat format);

}  // namespace quillet
