#pragma once
// Opening files by their kind rather than through a dialog: the files of the command line and
// of a drop, in the order of their plan, and the files of File > "Recent files".
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/FileCommand.h"
#include "core/Types.h"
#include "formats/FileKind.h"

namespace quillet {

class NesScreenCommands;
class PaletteCommands;
class Settings;
class TileFileCommands;
class TilemapCommands;

class FileOpening {
 public:
  // `closeEditor` runs when a tile file's buffers could not be allocated: nothing more opens.
  FileOpening(EditorDocument& document, Platform& platform, Settings& settings,
              TilemapCommands& tilemaps, TileFileCommands& tileFiles, PaletteCommands& palettes,
              NesScreenCommands& nesScreens, std::function<void()> closeEditor);

  // `path` opened as `kind`; a tile file into `bank`, in `format` when one is named; CGRAM words
  // from palette entry `entry` on.
  OpenResult open(FileKind kind, const QString& path, int bank,
                  std::optional<TileFormat> format = std::nullopt,
                  SuccessNotice notice = SuccessNotice::Shown, int entry = 0);
  // Each file of `plan` in turn; a file that fails gives its command's message and the rest
  // still open, without a notice for those that opened. A tile file that fails leaves its bank
  // to the next spare tile file of the plan. Naming a palette asks to see it: once one has
  // loaded, the loaded palette comes into use, before the tile files of the plan are decoded.
  // The spare tile files not opened, since two had opened, are returned.
  std::vector<std::string> openPlan(const OpenPlan& plan,
                                    std::optional<TileFormat> format = std::nullopt);
  // Files dropped on a window: the first tile file into `firstBank`; tile files not opened
  // since two had opened are named in a notice.
  void openDropped(const std::vector<std::string>& paths, int firstBank);
  // A file of the recent list, by its kind (a tile file into the bank in use; a nametable as
  // it was opened); one that cannot be opened leaves the list.
  void openRecent(const QString& path);

 private:
  // What an opening of one file is asked for, as open() takes it.
  struct OpenRequest {
    FileKind kind;
    const QString& path;
    int bank;
    std::optional<TileFormat> format;
    SuccessNotice notice;
    int entry;
  };
  using Opener = OpenResult (FileOpening::*)(const OpenRequest&);
  // The opening of each kind, a row a kind.
  static Opener openerOf(FileKind kind);
  OpenResult openPalette(const OpenRequest& request);
  OpenResult openNesPalette(const OpenRequest& request);
  OpenResult openTileFile(const OpenRequest& request);
  OpenResult openTilemap(const OpenRequest& request);
  OpenResult openNametable(const OpenRequest& request);

  EditorDocument& document_;
  Platform& platform_;
  Settings& settings_;  // the recent list
  TilemapCommands& tilemaps_;
  TileFileCommands& tileFiles_;
  PaletteCommands& palettes_;
  NesScreenCommands& nesScreens_;
  std::function<void()> closeEditor_;
  bool closed_ = false;
};

}  // namespace quillet
