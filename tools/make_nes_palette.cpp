// Writes the default NES master palette from the NTSC model of NesPaletteModel.h: the 192-byte
// palette file and the C++ table the editor compiles in.
//   make_nes_palette PAL_FILE CPP_FILE
// `cmake --build <dir> --target nes_palette` writes data/nes-master.pal and
// src/formats/NesDefaultMasterPalette.cpp anew (run clang-format on the .cpp afterwards).
#include <cstdio>
#include <fstream>

#include "NesPaletteModel.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_nes_palette PAL_FILE CPP_FILE\n");
    return 2;
  }
  const auto bytes = quillet::nes_palette_model::masterPalette();
  std::ofstream pal(argv[1], std::ios::binary);
  pal.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::ofstream cpp(argv[2]);
  cpp << "// Made by tools/make_nes_palette from its NTSC model: the bytes of "
         "data/nes-master.pal.\n"
         "#include \"formats/NesMasterPalette.h\"\n\nnamespace quillet {\n\n"
         "const MasterPalette& defaultMasterPalette() {\n"
         "  static constexpr MasterPalette kPalette = {\n";
  for (int n = 0; n < 64; ++n) {
    char line[64];
    std::snprintf(line, sizeof line, "      0x%02X, 0x%02X, 0x%02X,  // $%02X\n", bytes[3 * n],
                  bytes[3 * n + 1], bytes[3 * n + 2], n);
    cpp << line;
  }
  cpp << "  };\n  return kPalette;\n}\n\n}  // namespace quillet\n";
  pal.close();
  cpp.close();
  if (!pal || !cpp) {
    std::fprintf(stderr, "make_nes_palette: cannot write the files\n");
    return 1;
  }
  return 0;
}
