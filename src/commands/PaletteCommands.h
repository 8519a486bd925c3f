#pragma once
// File > the palette file items (the editor's own *.pal, save states, CGRAM words and the
// palettes of paint programs), Option > "Swap Color &Palettes" and "Enable Palette support".
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "commands/FileCommand.h"

namespace quillet {

class PaletteCommands {
 public:
  explicit PaletteCommands(const CommandContext& context) : c_(context) {}

  // The dialog, then the open of the path chosen; the command line, drops and the recent files
  // open a path without the dialog.
  void loadZstPalette();
  OpenResult loadZstPalette(const QString& path);
  void loadPalFile();
  OpenResult loadPalFile(const QString& path, SuccessNotice notice = SuccessNotice::Shown);
  void savePalFile();
  // CGRAM words: the dialog, then the entry of the first colour asked; the open of a path with
  // its entry given (the command line, a drop: entry 0), or with the entry asked (the recent
  // files).
  void loadCgram();
  OpenResult loadCgram(const QString& path, std::size_t entry,
                       SuccessNotice notice = SuccessNotice::Shown);
  OpenResult loadCgramAskingEntry(const QString& path);
  void saveCgram();
  // JASC-PAL, GIMP and Adobe colour tables, told apart by their contents when read and by the
  // extension of the name chosen when saved.
  void loadPaintPalette();
  OpenResult loadPaintPalette(const QString& path, SuccessNotice notice = SuccessNotice::Shown);
  void savePaintPalette();
  void swapPalettes();
  void togglePaletteSupport();

 private:
  // The bytes of a CGRAM file, or nothing after the message why not.
  std::optional<std::vector<std::uint8_t>> readCgramFile(const QString& path);
  std::optional<std::size_t> askCgramEntry();
  OpenResult placeCgram(const QString& path, const std::vector<std::uint8_t>& bytes,
                        std::size_t entry, SuccessNotice notice);

  CommandContext c_;
};

}  // namespace quillet
