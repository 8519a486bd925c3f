#pragma once
// File > the palette file items (the editor's own *.pal, save states, CGRAM words and the
// palettes of paint programs), Option > "Swap Color &Palettes" and "Enable Palette support".
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "commands/FileCommand.h"
#include "formats/FileKind.h"

namespace quillet {

class FileDialog;
enum class DialogFolder;
enum class FileDialogText;
enum class Message;
struct PaletteFileRead;

class PaletteCommands {
 public:
  explicit PaletteCommands(const CommandContext& context) : c_(context) {}

  // `path` read as a palette of `kind` (commands/FileReads.h) into the loaded palette: CGRAM
  // words from palette entry `entry` on, once the copy an unfinished save of the file left has
  // been offered (commands/SaveCopyOffer.h). The dialogs below, the command line, drops and the
  // recent files all open through it.
  OpenResult open(FileKind kind, const QString& path, SuccessNotice notice = SuccessNotice::Shown,
                  std::size_t entry = 0);
  // The same for a palette file opened by its name, whose kind its name tells (a *.pal that
  // starts as a JASC-PAL file as a paint program's palette).
  OpenResult openByName(const QString& path, SuccessNotice notice = SuccessNotice::Shown,
                        std::size_t entry = 0);
  // Each dialog, then the open of the path chosen.
  void loadZstPalette();
  void loadPalFile();
  void savePalFile();
  // CGRAM words: the dialog, then the entry of the first colour asked (also for a path of the
  // recent files).
  void loadCgram();
  OpenResult loadCgramAskingEntry(const QString& path);
  void saveCgram();
  // JASC-PAL, GIMP and Adobe colour tables, told apart by their contents when read and by the
  // extension of the name chosen when saved.
  void loadPaintPalette();
  void savePaintPalette();
  void swapPalettes();
  void togglePaletteSupport();

 private:
  // `dialog` run as `which` (with `filter` where the catalogue has none): the path chosen, or
  // nothing.
  std::optional<QString> choose(FileDialog& dialog, FileDialogText which,
                                const QString& filter = {});
  // `bytes` written to the path chosen, with the notice of the save or of `failed`.
  void write(const QString& chosen, const std::vector<std::uint8_t>& bytes, Message failed);
  std::optional<std::size_t> askCgramEntry();
  // The colours read become the loaded palette, or the message why not is shown.
  OpenResult take(FileKind kind, const QString& path, const PaletteFileRead& read,
                  SuccessNotice notice);

  CommandContext c_;
};

}  // namespace quillet
